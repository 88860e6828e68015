// The base of every behaviour attached to a scene object: hooks the engine
// calls at fixed moments, and the services a component uses.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/BlockPool.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

class SceneObject;
class World;
struct Contact;
struct TypeInfo;

// Components come from the block pool: a spawned copy takes the memory of one destroyed before.
class Component : public PoolAllocated {
  public:
    Component() = default;
    // A copy (a spawned template's component) carries the fields and the enabled
    // flag, never the original's place in the world.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *owner; }
    World& world() const;
    const Time& time() const { return *clock; }
    ComponentHandle handle() const { return self; }
    const TypeInfo& type() const { return *info; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool value);
    // Enabled, and its object active in the scene.
    bool isActiveAndEnabled() const;

    // Runs the registered no-argument operation `operation` after `delaySeconds`
    // of scaled time, even if the object is inactive by then; dropped if this
    // component is destroyed first. An unregistered name is a logged error.
    void callLater(std::string_view operation, float delaySeconds);

    // Starts a registered timed sequence by name (false and a logged error when
    // there is none), or one made directly. It runs up to its first wait now.
    // A disabled component's sequences run on; an inactive object starts none.
    // `name` is kept, not copied: pass a literal.
    bool startSequence(std::string_view name);
    void startSequence(Sequence sequence, const char* name = "sequence");
    void stopAllSequences();

    // Hooks. A type pays per frame only for the per-frame hooks it overrides.
    virtual void onCreate() {}      // once in its life, when first active in the scene
    virtual void onEnable() {}      // each time it becomes enabled and active
    virtual void onFirstRun() {}    // before its first per-frame hook
    virtual void onUpdate() {}      // every frame
    virtual void onLateUpdate() {}  // every frame, after sequences and delayed calls
    virtual void onPhysicsStep() {} // every fixed physics step, before the step
    virtual void onOverlay() {}     // every frame, the immediate-mode interface pass
    virtual void onDisable() {}
    virtual void onDestroy() {} // once, when destroyed (after onDisable)
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onTriggerEnter(SceneObject&) {}

  private:
    friend class World;
    friend class SceneObject;

    SceneObject* owner = nullptr;
    const Time* clock = nullptr; // the world's clocks, kept here so time() is one load
    const TypeInfo* info = nullptr;
    ComponentHandle self;
    bool enabled = true;
    bool created = false; // creation hook has run
    bool firstRunDone = false;
    bool isRunning = false; // enabled hook ran and disable hook has not
    bool destroyPending = false;
    bool awaitingFirstRun = false;
    int32_t listSlot[4] = {-1, -1, -1, -1}; // place in each per-frame list
};

} // namespace engine
