// Animator: parameter storage, damped floats, triggers, state play and posing the parts.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationAsset.h"
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

// How long a state played by name crosses over from the one before.
constexpr float kPlayBlendSeconds = 0.2f;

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

bool Animator::getBool(NameId id) const {
    const Param* p = find(id);
    return p && p->kind == AnimatorParamKind::Bool && p->flag;
}

void Animator::setTrigger(std::string_view name) {
    if (Param* p = writable(paramId(name), AnimatorParamKind::Trigger)) p->flag = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = writable(paramId(name), AnimatorParamKind::Trigger)) p->flag = false;
}

bool Animator::isTriggerSet(NameId id) const {
    const Param* p = find(id);
    return p && p->kind == AnimatorParamKind::Trigger && p->flag;
}

bool Animator::consumeTrigger(NameId id) {
    Param* p = find(id);
    if (!p || p->kind != AnimatorParamKind::Trigger || !p->flag) return false;
    p->flag = false;
    return true;
}

void Animator::play(std::string_view stateName) {
    state.assign(stateName);
    stateStartedAt = isAttached() ? time().clock : 0.0;
    if (boundGraph && !player.play(*boundGraph, 0, stateName, kPlayBlendSeconds)) {
        logError(cat("animator: ", where(), ": graph \"", graph.name, "\" has no state \"",
                     stateName, "\" in its first layer"));
    }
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
    // A copy of a playing model binds its own parts.
    boundGraph = nullptr;
    boundGeneration = 0;
    bindings.clear();
    if (!entryState.empty() && state.empty()) play(entryState);
}

void Animator::onEnable() {
    if (!boundGraph) return;
    player.start(*boundGraph);
    state = boundGraph->layers[0].states[player.state(0)].name;
    stateStartedAt = time().clock;
}

void Animator::onUpdate() {
    advance(time().deltaTime);
}

void Animator::advance(float seconds) {
    if (!graph.isSet() || !bindGraph()) return;
    const int before = player.state(0);
    player.step(*boundGraph, *this, std::max(0.0f, seconds * speed));
    if (const int now = player.state(0); now != before) {
        state = boundGraph->layers[0].states[now].name;
        stateStartedAt = isAttached() ? time().clock : 0.0;
    }
    applyPose();
}

bool Animator::bindGraph() {
    const unsigned generation = animationGeneration();
    if (boundGeneration == generation) return boundGraph != nullptr;
    boundGeneration = generation;
    boundGraph = findAnimGraph(graph.name);
    bindings.clear();
    if (!boundGraph) {
        logError(cat("animator: ", where(), ": no animation graph \"", graph.name,
                     "\" in the content; the model stands still"));
        return false;
    }
    if (isAttached()) {
        for (SceneObject* child : object().children())
            bindParts(*child);
    }
    player.start(*boundGraph);
    if (!state.empty()) player.play(*boundGraph, 0, state, 0);
    return true;
}

void Animator::bindParts(SceneObject& node) {
    // A model of its own below (the leopard in the car group) is its own Animator's.
    if (node.getComponent<Animator>()) return;
    const std::vector<std::string>& parts = boundGraph->parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == node.name()) {
            bindings.push_back({i, Ref<SceneObject>(node), node.localPosition(), node.localScale(),
                                node.localRotation()});
        }
    }
    for (SceneObject* child : node.children())
        bindParts(*child);
}

void Animator::applyPose() {
    const std::vector<AnimPartPose>& pose = player.pose();
    for (const Binding& b : bindings) {
        // A hidden part (the skins not worn) takes its pose the frame it is shown again.
        SceneObject* o = b.object.get();
        if (!o || !o->isActiveInScene()) continue;
        const AnimPartPose& p = pose[b.part];
        if (player.moves(b.part, 0)) o->setLocalPosition(b.position + p.offset);
        if (player.moves(b.part, 1)) o->setLocalRotation(b.rotation * p.turn);
        if (player.moves(b.part, 2)) {
            o->setLocalScale(
                {b.scale.x * p.factor.x, b.scale.y * p.factor.y, b.scale.z * p.factor.z});
        }
    }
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
