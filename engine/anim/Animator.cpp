// Animator: parameter storage, damped floats, triggers and direct state play.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

const char* kindName(AnimatorParamKind kind) {
    switch (kind) {
    case AnimatorParamKind::Float:
        return "float";
    case AnimatorParamKind::Bool:
        return "bool";
    case AnimatorParamKind::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

bool Animator::isAttached() const {
    return !handle().handle.isNull();
}

std::string Animator::where() const {
    return isAttached() ? object().path() : std::string("(no object)");
}

Animator::Param* Animator::find(NameId id) {
    for (Param& p : params) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Animator::Param* Animator::find(NameId id) const {
    for (const Param& p : params) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

Animator::Param* Animator::writable(NameId id, AnimatorParamKind kind) {
    if (Param* p = find(id)) {
        if (p->kind == kind) return p;
        logError(cat("animator: ", where(), ": parameter \"", nameOf(id), "\" is a ",
                     kindName(p->kind), ", not a ", kindName(kind)));
        return nullptr;
    }
    params.push_back({id, kind});
    return &params.back();
}

void Animator::setFloat(NameId id, float value) {
    if (!std::isfinite(value)) {
        logError(cat("animator: ", where(), ": parameter \"", nameOf(id),
                     "\" refused a non-finite value"));
        return;
    }
    if (Param* p = writable(id, AnimatorParamKind::Float)) {
        p->value = value;
        p->velocity = 0;
    }
}

void Animator::setFloat(NameId id, float target, float dampSeconds, float deltaSeconds) {
    if (!std::isfinite(target) || !std::isfinite(dampSeconds) || !std::isfinite(deltaSeconds)) {
        logError(cat("animator: ", where(), ": parameter \"", nameOf(id),
                     "\" refused a non-finite value"));
        return;
    }
    if (dampSeconds <= 0) {
        setFloat(id, target);
        return;
    }
    if (Param* p = writable(id, AnimatorParamKind::Float)) {
        p->value =
            smoothDamp(p->value, target, p->velocity, dampSeconds, std::max(0.0f, deltaSeconds));
    }
}

float Animator::getFloat(NameId id) const {
    const Param* p = find(id);
    return p && p->kind == AnimatorParamKind::Float ? p->value : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = writable(paramId(name), AnimatorParamKind::Bool)) p->flag = value;
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = find(paramId(name));
    return p && p->kind == AnimatorParamKind::Bool && p->flag;
}

void Animator::setTrigger(std::string_view name) {
    if (Param* p = writable(paramId(name), AnimatorParamKind::Trigger)) p->flag = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = writable(paramId(name), AnimatorParamKind::Trigger)) p->flag = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = find(paramId(name));
    return p && p->kind == AnimatorParamKind::Trigger && p->flag;
}

bool Animator::consumeTrigger(std::string_view name) {
    Param* p = find(paramId(name));
    if (!p || p->kind != AnimatorParamKind::Trigger || !p->flag) return false;
    p->flag = false;
    return true;
}

void Animator::play(std::string_view stateName) {
    state.assign(stateName);
    stateStartedAt = isAttached() ? time().clock : 0.0;
}

std::optional<AnimatorParam> Animator::param(std::string_view name) const {
    const NameId id = lookupName(name);
    if (id == kUnknownName) return std::nullopt;
    const Param* p = find(id);
    if (!p) return std::nullopt;
    AnimatorParam out;
    out.kind = p->kind;
    out.floatValue = p->kind == AnimatorParamKind::Float ? p->value : 0.0f;
    out.boolValue = p->kind != AnimatorParamKind::Float && p->flag;
    return out;
}

void Animator::onFirstRun() {
    if (!entryState.empty() && state.empty()) play(entryState);
}

void Animator::playNamed(std::string stateName) {
    play(stateName);
}
void Animator::setTriggerNamed(std::string name) {
    setTrigger(name);
}
void Animator::resetTriggerNamed(std::string name) {
    resetTrigger(name);
}

void Animator::describe(TypeBuilder<Animator>& b) {
    b.field("graph", &Animator::graph)
        .field("rig", &Animator::rig)
        .field("speed", &Animator::speed)
        .field("entryState", &Animator::entryState)
        .privateField("currentState", &Animator::state)
        .op("play", &Animator::playNamed)
        .op("setTrigger", &Animator::setTriggerNamed)
        .op("resetTrigger", &Animator::resetTriggerNamed);
}

} // namespace engine
