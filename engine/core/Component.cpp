// The component base: enabling, delayed calls and timed sequences.
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Connects a component to the world that runs it: delayed calls and sequences are passed on to the
// owner's world, which does the scheduling. Only the enabled flag is kept here, and the world
// hears of a change only while the object is live and active.
World& Component::world() const {
    return owner->world();
}

void Component::setEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already stored, so a component without an owner or on an inactive object keeps
    // the setting without the world being told.
    if (!owner || !owner->isLive || !owner->isActiveInHierarchy || destroyPending) return;
    if (value)
        owner->world().enableComponent(*this);
    else
        owner->world().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled && owner && owner->isActiveInHierarchy && !destroyPending;
}

void Component::callLater(std::string_view operation, float delaySeconds) {
    world().scheduleCall(*this, operation, delaySeconds);
}

bool Component::startSequence(std::string_view name) {
    const SequenceInfo* sequence = info->findSequence(name);
    if (!sequence) {
        logError(cat("timed sequence \"", name, "\" is not registered on ", info->name,
                     " (object \"", owner->path(), "\")"));
        return false;
    }
    Sequence started;
    world().guard(this, sequence->name.c_str(), [&] { started = sequence->start(*this); });
    // Passes the registered name's text, not the caller's view, because the world keeps the
    // pointer.
    world().startSequence(*this, std::move(started), sequence->name.c_str());
    return true;
}

void Component::startSequence(Sequence sequence, const char* name) {
    world().startSequence(*this, std::move(sequence), name);
}

void Component::stopAllSequences() {
    world().stopSequences(*this);
}

} // namespace engine
