// The world: owns the scene objects and runs the frame (lifecycle, physics
// steps, per-frame hooks, delayed calls, timed sequences, destruction).
#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"

namespace engine {

class Template;
struct OperationInfo;

struct SceneInfo {
    SceneId id = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
};

class World {
  public:
    // A prototype world holds template trees: its objects never become live.
    explicit World(bool isPrototypeWorld = false);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // --- Objects -----------------------------------------------------------
    // A new object, not yet started: its hooks run when start() reaches it (a
    // scene being loaded) — or at once when `parent` is already live.
    SceneObject& createObject(std::string_view name, SceneObject* parent = nullptr);
    // Makes a freshly built tree live: creation and enable hooks in hierarchy order.
    void start(SceneObject& root);
    // Several trees together (a scene's roots, in order): every object is live,
    // and so found by name and tag, before the first hook runs.
    void start(std::span<SceneObject* const> roots);
    // A copy of the template at a pose (the template's own pose when omitted),
    // optionally under a parent, started at once. Under a parent the pose is local to it.
    SceneObject& spawn(const Template& tmpl, const SceneObject* parent = nullptr);
    SceneObject& spawn(const Template& tmpl, Vec3 position, Quat rotation,
                       SceneObject* parent = nullptr);
    // The same copy at the template's own pose, not started: like createObject's
    // objects, its hooks run when start() reaches it (scene loading).
    SceneObject& instantiate(const Template& tmpl, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame (or after delaySeconds of scaled time).
    void destroy(SceneObject& object, float delaySeconds = 0);
    void destroy(Component& component);
    // Runs the pending end-of-frame destruction now (scene switches, shutdown, tests).
    void flushDestruction();

    // Lookups by index. The plain forms see only objects active in the scene,
    // as game code expects; includeInactive sees every live object.
    SceneObject* findByName(std::string_view name, bool includeInactive = false) const;
    SceneObject* findByTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> findAllByTag(std::string_view tag,
                                           bool includeInactive = false) const;
    int countByTag(std::string_view tag) const; // active in the scene
    // Calls visit(SceneObject&) on each object findAllByTag would list, in its order, without
    // building the list: for per-frame searches. `visit` must not create, destroy or retag objects.
    template <typename Visit>
    void forEachByTag(std::string_view tag, Visit&& visit, bool includeInactive = false) const {
        for (SceneObject* o = firstIndexed(IndexKind::ByTag, lookupName(tag)); o;
             o = nextIndexed(IndexKind::ByTag, *o)) {
            if (o->isLive && (includeInactive || o->isActiveInHierarchy)) visit(*o);
        }
    }
    // First live object carrying a component of `type`, in load order.
    Component* findComponent(const TypeInfo& type, bool includeInactive = false) const;

    // Roots of a scene in hierarchy order.
    std::vector<SceneObject*> roots(SceneId scene) const;
    std::vector<SceneObject*> allRoots() const;
    // The same into `out` (cleared first): a per-frame walk keeps its vector and allocates nothing.
    void collectRoots(std::vector<SceneObject*>& out) const;

    // --- Scenes --------------------------------------------------------------
    SceneId createScene(std::string_view name, int buildIndex);
    // Destroys every object of the scene now, hooks included.
    void unloadScene(SceneId scene);
    void setActiveScene(SceneId scene) { activeSceneId = scene; }
    // New objects go into this scene.
    SceneId activeScene() const { return activeSceneId; }
    const SceneInfo* sceneInfo(SceneId scene) const;
    const std::vector<SceneInfo>& scenes() const { return sceneList; }

    // --- Time and the frame ---------------------------------------------------
    const Time& time() const { return clocks; }
    void setTimeScale(float scale);
    // One frame of `realSeconds` of wall-clock time.
    void step(float realSeconds);

    // --- Systems ---------------------------------------------------------------
    // Not owned; called in the order added.
    void addSystem(System& system);
    void removeSystem(System& system);
    template <typename S> S* findSystem() const {
        for (System* s : systemList) {
            if (auto* typed = dynamic_cast<S*>(s)) return typed;
        }
        return nullptr;
    }

    // --- Hooks and calls, used by the services ------------------------------------
    // Runs f, catching engine errors: a missing reference is logged with the
    // object, component, field and hook; the caller goes on.
    template <typename F> void guard(Component* component, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFault(component, hook, e);
        } catch (...) {
            reportUnknownFault(component, hook);
        }
    }
    void reportFault(Component* component, const char* hook, const std::exception& e);
    void reportUnknownFault(Component* component, const char* hook);
    // One argument per parameter; arguments that do not fit are a logged error, not a call.
    void invokeOperation(Component& component, const OperationInfo& op,
                         std::span<const Value> arguments);

    void scheduleCall(Component& component, std::string_view operation, float delaySeconds);
    void startSequence(Component& component, Sequence sequence, const char* name);
    void stopSequences(Component& component);
    size_t pendingCallCount() const { return calls.size(); }
    size_t runningSequenceCount() const;

    bool isPrototypeWorld() const { return prototypeOnly; }
    size_t objectCount() const { return liveObjectCount; }

  private:
    friend class SceneObject;
    friend class Component;

    enum HookList { UpdateList, LateList, PhysicsList, OverlayList, HookListCount };

    struct PendingCall {
        double due;
        uint64_t order; // FIFO among calls due at the same moment
        ComponentHandle target;
        const OperationInfo* operation;
        bool operator>(const PendingCall& o) const {
            return due != o.due ? due > o.due : order > o.order;
        }
    };
    struct RunningSequence {
        Sequence::Handle coroutine;
        ComponentHandle owner;
        const char* name;
        bool stopped = false;
    };
    struct DelayedDestroy {
        double due;
        ObjectHandle target;
    };

    static constexpr uint32_t kNoSlot = UINT32_MAX;
    // The objects of one name or tag in creation order, from the first time something looks that
    // name or tag up (isWanted): objects whose names nothing looks up cost the index nothing.
    struct IndexList {
        uint32_t head = kNoSlot; // storage slots
        uint32_t tail = kNoSlot;
        bool isWanted = false;
    };
    // A scene's roots in hierarchy order. A destroyed root leaves a hole, filled in by the next
    // compaction, so that destroying many roots never moves the rest one by one.
    struct RootList {
        std::vector<SceneObject*> slots;
        size_t holeCount = 0;
    };

    struct ObjectStorage;
    SceneObject& allocateObject(NameId name);
    void releaseObject(SceneObject& object);
    SceneObject& cloneTree(const SceneObject& prototype, SceneObject* parent,
                           struct HandleRemap& remap);
    void linkRoot(SceneObject& object);
    void unlinkRoot(SceneObject& object);
    void setParent(SceneObject& child, SceneObject* parent);
    void refreshActivity(SceneObject& object);
    void activateComponents(SceneObject& object);
    void deactivateComponents(SceneObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void addToList(Component& c, HookList list);
    void removeFromList(Component& c, HookList list);
    void attachComponent(SceneObject& object, std::unique_ptr<Component> component,
                         const TypeInfo& type);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void forgetFirstRun(Component& component);
    void runFirstRuns();
    void runHookList(HookList list, const char* hookName);
    template <void (Component::*Hook)()> void runHooks(HookList list, const char* hookName);
    void runDueCalls();
    void runDueSequences();
    void resumeSequence(size_t index);
    bool conditionHolds(size_t index);
    void runDelayedDestroys();
    void compactLists();
    // The bits of SceneObject::indexedBy.
    enum class IndexKind : uint8_t { ByName = 1, ByTag = 2 };
    std::vector<IndexList>& indexLists(IndexKind kind) const;
    static IndexLink& linkOf(IndexKind kind, SceneObject& object);
    static NameId keyOf(IndexKind kind, const SceneObject& object);
    // The first object of the list for `key`, building the list at its first use.
    SceneObject* firstIndexed(IndexKind kind, NameId key) const;
    SceneObject* nextIndexed(IndexKind kind, const SceneObject& object) const;
    SceneObject* firstFound(IndexKind kind, NameId key, bool includeInactive) const;
    void buildIndex(IndexKind kind, NameId key) const;
    void linkIndexed(IndexKind kind, SceneObject& object) const;
    void unlinkIndexed(IndexKind kind, SceneObject& object) const;
    void indexObject(SceneObject& object);
    void unindexObject(SceneObject& object);
    void renameObject(SceneObject& object, NameId name, NameId tag);
    void addChild(SceneObject& parent, SceneObject& child);
    void removeChild(SceneObject& child);
    void compactRoots();

    bool prototypeOnly;
    std::unique_ptr<ObjectStorage> storage;
    Time clocks;
    double physicsAccumulator = 0;
    uint64_t nextCreationOrder = 1;
    uint64_t nextCallOrder = 1;
    size_t liveObjectCount = 0;

    std::vector<Component*> hookLists[HookListCount];
    bool listsNeedCompaction = false;
    std::vector<Component*> firstRunQueue;

    std::priority_queue<PendingCall, std::vector<PendingCall>, std::greater<>> calls;
    std::vector<RunningSequence> sequences;
    std::vector<ObjectHandle> destroyQueue;
    std::vector<ComponentHandle> componentDestroyQueue;
    bool isFlushing = false;
    std::vector<DelayedDestroy> delayedDestroys;

    // Lists by interned name and by tag, threaded through the objects; built by the lookups.
    mutable std::vector<IndexList> byName; // by NameId
    mutable std::vector<IndexList> byTag;

    std::vector<SceneInfo> sceneList;
    std::vector<RootList> sceneRoots; // by SceneId
    bool rootsNeedCompaction = false;
    SceneId activeSceneId = 0;
    SceneId nextSceneId = 1;

    std::vector<System*> systemList;
};

// The world the game runs in now: static game code that has no component at hand (the ad
// wrapper's accessor) searches its loaded scenes. Null when none runs. The app's engine wiring
// sets it when a world starts and clears it when that world ends; a world being destroyed
// clears it too, so it never points at a dead world.
World* runningWorld();
void setRunningWorld(World* world);

} // namespace engine
