// The world's objects, scenes, lookups and end-of-frame destruction.
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Plain globals rather than function statics: every reference read goes through them, and
// a function static pays its guard check on each call. Nothing resolves a handle during
// static initialisation.
HandleTable<SceneObject> detail::objects;
HandleTable<Component> detail::components;

// Scene objects are stored in place, in chunks that never move, so an object keeps its address
// for its whole life; a destroyed object's slot is reused. Chunks of 32: a deque's blocks hold
// two objects each, which made every other spawned object an allocation.
struct World::ObjectStorage {
    static constexpr size_t kChunkSlots = 32;
    using Chunk = std::array<std::optional<SceneObject>, kChunkSlots>;
    std::vector<std::unique_ptr<Chunk>> chunks;
    size_t slotCount = 0;
    std::vector<size_t> freeSlots;

    std::optional<SceneObject>& operator[](size_t slot) { return (*chunks[slot / kChunkSlots])[slot % kChunkSlots]; }
    size_t addSlot() {
        if (slotCount == chunks.size() * kChunkSlots) chunks.push_back(std::make_unique<Chunk>());
        return slotCount++;
    }
};

namespace {
template <typename F> void forEachPreorder(SceneObject& root, F&& f) {
    f(root);
    // Index-based: a hook may add children while we walk.
    for (size_t i = 0; i < root.children().size(); ++i) forEachPreorder(*root.children()[i], f);
}

// The tree walks of start() and destroyNow() list their objects here, kept warm so that spawning
// and destroying allocate nothing once a scene runs. Hooks run inside a walk may start or destroy
// other trees, so each walk owns the entries above those it found and gives them back when it
// ends: a stack, read by position because a nested walk may move it.
struct WalkList {
    std::vector<SceneObject*>& list = shared();
    const size_t base = list.size();
    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;
    ~WalkList() { list.resize(base); }
    static std::vector<SceneObject*>& shared() {
        static std::vector<SceneObject*> entries;
        return entries;
    }
};

// Links an object into one of its index lists (by name or by tag), kept in creation order
// (load order, then hierarchy order). A new object goes last at once; only a renamed or
// retagged one walks back to its place.
void linkInto(IndexList& list, SceneObject& object, IndexLink SceneObject::*link) {
    SceneObject* after = list.tail;
    while (after && after->creationOrderKey() > object.creationOrderKey()) after = (after->*link).prev;
    IndexLink& own = object.*link;
    own.prev = after;
    own.next = after ? (after->*link).next : list.head;
    if (own.next) (own.next->*link).prev = &object;
    else list.tail = &object;
    if (after) (after->*link).next = &object;
    else list.head = &object;
}

void unlinkFrom(IndexList& list, SceneObject& object, IndexLink SceneObject::*link) {
    IndexLink& own = object.*link;
    if (own.prev) (own.prev->*link).next = own.next;
    else list.head = own.next;
    if (own.next) (own.next->*link).prev = own.prev;
    else list.tail = own.prev;
    own = {};
}

IndexList& listFor(std::vector<IndexList>& lists, NameId key) {
    if (lists.size() <= key) lists.resize(key + 1);
    return lists[key];
}

World* runningWorldNow = nullptr;
} // namespace

World* runningWorld() { return runningWorldNow; }
void setRunningWorld(World* world) { runningWorldNow = world; }

World::World(bool isPrototypeWorld) : prototypeOnly(isPrototypeWorld), storage(std::make_unique<ObjectStorage>()) {}

World::~World() {
    if (runningWorld() == this) setRunningWorld(nullptr);
    for (const SceneInfo& scene : std::vector<SceneInfo>(sceneList)) unloadScene(scene.id);
    for (SceneObject* root : allRoots()) destroyNow(*root);
    for (RunningSequence& s : sequences) s.coroutine.destroy();
    sequences.clear();
}

SceneObject& World::allocateObject(NameId name) {
    ObjectStorage& store = *storage;
    size_t slot;
    if (!store.freeSlots.empty()) {
        slot = store.freeSlots.back();
        store.freeSlots.pop_back();
    } else {
        slot = store.addSlot();
    }
    SceneObject& object = store[slot].emplace(*this, name);
    object.self = ObjectHandle{objectTable().acquire(&object)};
    object.creationOrder = nextCreationOrder++;
    object.storageSlot = slot;
    ++liveObjectCount;
    return object;
}

SceneObject& World::createObject(std::string_view name, SceneObject* parent) {
    SceneObject& object = allocateObject(internName(name));
    if (parent) {
        object.sceneId = parent->sceneId;
        object.parentObject = parent;
        parent->childObjects.push_back(&object);
        object.isActiveInHierarchy = parent->isActiveInHierarchy;
    } else {
        object.sceneId = activeSceneId;
        linkRoot(object);
        object.isActiveInHierarchy = true;
    }
    indexObject(object);
    if (parent && parent->isLive) start(object);
    return object;
}

void World::indexObject(SceneObject& object) {
    if (prototypeOnly) return;
    linkInto(listFor(byName, object.nameId), object, &SceneObject::nameLink);
    linkInto(listFor(byTag, object.tagId), object, &SceneObject::tagLink);
    object.isIndexed = true;
}

void World::unindexObject(SceneObject& object) {
    if (!object.isIndexed) return;
    unlinkFrom(byName[object.nameId], object, &SceneObject::nameLink);
    unlinkFrom(byTag[object.tagId], object, &SceneObject::tagLink);
    object.isIndexed = false;
}

void World::renameObject(SceneObject& object, NameId name, NameId tag) {
    unindexObject(object);
    object.nameId = name;
    object.tagId = tag;
    indexObject(object);
}

void World::linkRoot(SceneObject& object) {
    IndexList& roots = listFor(sceneRoots, static_cast<NameId>(object.sceneId));
    object.prevRoot = roots.tail;
    object.nextRoot = nullptr;
    if (roots.tail) roots.tail->nextRoot = &object;
    else roots.head = &object;
    roots.tail = &object;
}

void World::unlinkRoot(SceneObject& object) {
    IndexList& roots = sceneRoots[static_cast<size_t>(object.sceneId)];
    if (object.prevRoot) object.prevRoot->nextRoot = object.nextRoot;
    else roots.head = object.nextRoot;
    if (object.nextRoot) object.nextRoot->prevRoot = object.prevRoot;
    else roots.tail = object.prevRoot;
    object.prevRoot = object.nextRoot = nullptr;
}

void World::setParent(SceneObject& child, SceneObject* parent) {
    if (child.parentObject) {
        std::erase(child.parentObject->childObjects, &child);
    } else {
        unlinkRoot(child);
    }
    child.parentObject = parent;
    if (parent) {
        parent->childObjects.push_back(&child);
        child.sceneId = parent->sceneId;
    } else {
        linkRoot(child);
    }
}

void World::start(SceneObject& root) {
    SceneObject* const one = &root;
    start(std::span<SceneObject* const>(&one, 1));
}

void World::start(std::span<SceneObject* const> roots) {
    if (prototypeOnly) return;
    WalkList order;
    for (SceneObject* root : roots) {
        forEachPreorder(*root, [&](SceneObject& o) {
            if (o.isLive) return;
            o.isLive = true;
            o.isActiveInHierarchy = o.isActiveSelf && (!o.parentObject || o.parentObject->isActiveInHierarchy);
            order.list.push_back(&o);
        });
    }
    const size_t end = order.list.size();
    for (size_t i = order.base; i < end; ++i) {
        SceneObject* o = order.list[i];
        if (o->isActiveInHierarchy && !o->destroyPending) activateComponents(*o);
    }
}

void World::refreshActivity(SceneObject& object) {
    struct Change {
        SceneObject* object;
        bool nowActive;
    };
    std::vector<Change> changes;
    forEachPreorder(object, [&](SceneObject& o) {
        const bool active = o.isActiveSelf && (!o.parentObject || o.parentObject->isActiveInHierarchy);
        if (active != o.isActiveInHierarchy) {
            o.isActiveInHierarchy = active;
            if (o.isLive) changes.push_back({&o, active});
        }
    });
    // Hooks may change activity again; each object gets the hooks of its state now.
    for (const Change& change : changes) {
        if (change.object->isActiveInHierarchy != change.nowActive || change.object->destroyPending) continue;
        if (change.nowActive) activateComponents(*change.object);
        else deactivateComponents(*change.object);
    }
}

void World::activateComponents(SceneObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i].get();
        if (c->destroyPending) continue;
        if (!c->created) {
            c->created = true;
            guard(c, "onCreate", [c] { c->onCreate(); });
        }
        if (!object.isActiveInHierarchy) return;
        if (c->enabled && !c->isRunning) enableComponent(*c);
    }
}

void World::deactivateComponents(SceneObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i].get();
        stopSequences(*c);
        if (c->isRunning) disableComponent(*c);
    }
}

void World::enableComponent(Component& c) {
    if (c.isRunning || c.destroyPending) return;
    c.isRunning = true;
    guard(&c, "onEnable", [&c] { c.onEnable(); });
    if (!c.isRunning) return;
    if (!c.firstRunDone) {
        if (!c.awaitingFirstRun) {
            c.awaitingFirstRun = true;
            firstRunQueue.push_back(&c);
        }
        return;
    }
    const HookSet& hooks = c.info->hooks;
    if (hooks.update) addToList(c, UpdateList);
    if (hooks.lateUpdate) addToList(c, LateList);
    if (hooks.physicsStep) addToList(c, PhysicsList);
    if (hooks.overlay) addToList(c, OverlayList);
}

void World::disableComponent(Component& c) {
    if (!c.isRunning) return;
    c.isRunning = false;
    for (int list = 0; list < HookListCount; ++list) removeFromList(c, static_cast<HookList>(list));
    guard(&c, "onDisable", [&c] { c.onDisable(); });
}

void World::addToList(Component& c, HookList list) {
    if (c.listSlot[list] >= 0) return;
    c.listSlot[list] = static_cast<int32_t>(hookLists[list].size());
    hookLists[list].push_back(&c);
}

void World::removeFromList(Component& c, HookList list) {
    if (c.listSlot[list] < 0) return;
    hookLists[list][static_cast<size_t>(c.listSlot[list])] = nullptr;
    c.listSlot[list] = -1;
    listsNeedCompaction = true;
}

void World::compactLists() {
    if (!listsNeedCompaction) return;
    listsNeedCompaction = false;
    for (int list = 0; list < HookListCount; ++list) {
        std::vector<Component*>& entries = hookLists[list];
        size_t kept = 0;
        for (Component* c : entries) {
            if (!c) continue;
            c->listSlot[list] = static_cast<int32_t>(kept);
            entries[kept++] = c;
        }
        entries.resize(kept);
    }
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& c = *component;
    c.owner = &object;
    c.clock = &clocks;
    c.info = &type;
    c.self = ComponentHandle{componentTable().acquire(&c)};
    object.components.push_back(std::move(component));
    if (object.isLive && object.isActiveInHierarchy) {
        c.created = true;
        guard(&c, "onCreate", [&c] { c.onCreate(); });
        if (c.enabled && object.isActiveInHierarchy) enableComponent(c);
    }
}

SceneObject& World::spawn(const Template& tmpl, const SceneObject* parent) {
    const SceneObject* prototype = objectTable().resolve(tmpl.root().handle);
    return spawn(tmpl, prototype ? prototype->localPosition() : Vec3(), prototype ? prototype->localRotation() : Quat(),
                 const_cast<SceneObject*>(parent));
}

SceneObject& World::spawn(const Template& tmpl, Vec3 position, Quat rotationValue, SceneObject* parent) {
    SceneObject& copy = instantiate(tmpl, parent);
    if (parent) {
        copy.setLocalPosition(position);
        copy.setLocalRotation(rotationValue);
    } else {
        copy.setPositionAndRotation(position, rotationValue);
    }
    if (!parent || parent->isLive) start(copy);
    return copy;
}

SceneObject& World::instantiate(const Template& tmpl, SceneObject* parent) {
    SceneObject* prototype = objectTable().resolve(tmpl.root().handle);
    if (!prototype) {
        logError(cat("spawn: template \"", tmpl.name(), "\" has no objects"));
        return createObject(tmpl.name(), parent);
    }
    // The last spawn's tables, cleared, so a warm scene's spawns do not allocate them; a nested
    // spawn (none is known) would simply start from empty ones.
    static HandleRemap spare;
    HandleRemap remap = std::move(spare);
    remap.objects.clear();
    remap.components.clear();
    SceneObject& copy = cloneTree(*prototype, parent, remap);
    for (const auto& [from, to] : remap.components) {
        Component* c = componentTable().resolve(to);
        for (const TypeInfo* t = &c->type(); t; t = t->base) {
            for (const FieldInfo& f : t->fields) {
                if (f.remap) f.remap(c, remap);
            }
        }
    }
    spare = std::move(remap);
    return copy;
}

SceneObject& World::cloneTree(const SceneObject& prototype, SceneObject* parent, HandleRemap& remap) {
    SceneObject& copy = allocateObject(prototype.nameId);
    copy.tagId = prototype.tagId;
    copy.isActiveSelf = prototype.isActiveSelf;
    copy.localPos = prototype.localPos;
    copy.localRot = prototype.localRot;
    copy.localScl = prototype.localScl;
    copy.parentObject = parent;
    if (parent) {
        copy.sceneId = parent->sceneId;
        parent->childObjects.push_back(&copy);
    } else {
        copy.sceneId = activeSceneId;
        linkRoot(copy);
    }
    copy.isActiveInHierarchy = copy.isActiveSelf && (!parent || parent->isActiveInHierarchy);
    indexObject(copy);
    remap.objects.emplace_back(prototype.self.handle, copy.self.handle);
    copy.components.reserve(prototype.components.size());
    for (const auto& c : prototype.components) {
        if (!c->info->clone) {
            logError(cat("spawn: component ", c->info->name, " of \"", prototype.path(), "\" cannot be copied"));
            continue;
        }
        std::unique_ptr<Component> cloned = c->info->clone(*c);
        Component& added = *cloned;
        added.owner = &copy;
        added.clock = &clocks;
        added.info = c->info;
        added.self = ComponentHandle{componentTable().acquire(&added)};
        copy.components.push_back(std::move(cloned));
        remap.components.emplace_back(c->self.handle, added.self.handle);
    }
    copy.childObjects.reserve(prototype.childObjects.size());
    for (const SceneObject* child : prototype.childObjects) cloneTree(*child, &copy, remap);
    return copy;
}

void World::destroy(SceneObject& object, float delaySeconds) {
    if (object.destroyPending) return;
    if (delaySeconds > 0) {
        delayedDestroys.push_back({clocks.clock + delaySeconds, object.self});
        return;
    }
    object.destroyPending = true;
    destroyQueue.push_back(object.self);
}

void World::destroy(Component& component) {
    if (component.destroyPending) return;
    component.destroyPending = true;
    componentDestroyQueue.push_back(component.self);
}

void World::flushDestruction() {
    // Hooks run during destruction may destroy more; loop until quiet.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<ComponentHandle> components;
        components.swap(componentDestroyQueue);
        for (ComponentHandle h : components) {
            if (Component* c = componentTable().resolve(h.handle)) destroyComponentNow(*c);
        }
        std::vector<ObjectHandle> objects;
        objects.swap(destroyQueue);
        for (ObjectHandle h : objects) {
            if (SceneObject* o = objectTable().resolve(h.handle)) destroyNow(*o);
        }
    }
}

void World::destroyComponentNow(Component& c) {
    stopSequences(c);
    if (c.isRunning) disableComponent(c);
    if (c.created) guard(&c, "onDestroy", [&c] { c.onDestroy(); });
    SceneObject& object = *c.owner;
    forgetFirstRun(c);
    componentTable().release(c.self.handle);
    std::erase_if(object.components, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::destroyNow(SceneObject& object) {
    WalkList subtree;
    forEachPreorder(object, [&](SceneObject& o) {
        o.destroyPending = true;
        subtree.list.push_back(&o);
    });
    size_t end = subtree.list.size();
    for (size_t i = subtree.base; i < end; ++i) {
        for (const auto& c : subtree.list[i]->components) {
            stopSequences(*c);
            if (c->isRunning) disableComponent(*c);
        }
    }
    for (size_t i = subtree.base; i < end; ++i) {
        SceneObject* o = subtree.list[i];
        for (size_t k = 0; k < o->components.size(); ++k) {
            Component* c = o->components[k].get();
            if (c->created) guard(c, "onDestroy", [c] { c->onDestroy(); });
        }
    }
    // Hooks may have added children to the doomed tree; they go with it.
    subtree.list.resize(subtree.base);
    forEachPreorder(object, [&](SceneObject& o) { subtree.list.push_back(&o); });
    end = subtree.list.size();
    if (object.parentObject) std::erase(object.parentObject->childObjects, &object);
    else unlinkRoot(object);
    for (size_t i = end; i-- > subtree.base;) releaseObject(*subtree.list[i]);
}

void World::forgetFirstRun(Component& c) {
    // A component enabled and destroyed in the same frame is still queued for its
    // first run; the queue must not outlive it.
    if (c.awaitingFirstRun) {
        std::replace(firstRunQueue.begin(), firstRunQueue.end(), &c, static_cast<Component*>(nullptr));
    }
    c.awaitingFirstRun = false;
}

void World::releaseObject(SceneObject& object) {
    for (const auto& c : object.components) {
        forgetFirstRun(*c);
        componentTable().release(c->self.handle);
    }
    object.components.clear();
    unindexObject(object);
    objectTable().release(object.self.handle);
    ObjectStorage& store = *storage;
    const size_t slot = object.storageSlot;
    store[slot].reset();
    store.freeSlots.push_back(slot);
    --liveObjectCount;
}

SceneObject* World::firstIndexed(const std::vector<IndexList>& lists, NameId key, IndexLink SceneObject::*link,
                                 bool includeInactive) const {
    if (key == kUnknownName || key >= lists.size()) return nullptr;
    for (SceneObject* o = lists[key].head; o; o = (o->*link).next) {
        if (o->isLive && (includeInactive || o->isActiveInHierarchy)) return o;
    }
    return nullptr;
}

SceneObject* World::findByName(std::string_view name, bool includeInactive) const {
    return firstIndexed(byName, lookupName(name), &SceneObject::nameLink, includeInactive);
}

SceneObject* World::findByTag(std::string_view tag, bool includeInactive) const {
    return firstIndexed(byTag, lookupName(tag), &SceneObject::tagLink, includeInactive);
}

std::vector<SceneObject*> World::findAllByTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> found;
    const NameId key = lookupName(tag);
    if (key == kUnknownName || key >= byTag.size()) return found;
    for (SceneObject* o = byTag[key].head; o; o = o->tagLink.next) {
        if (o->isLive && (includeInactive || o->isActiveInHierarchy)) found.push_back(o);
    }
    return found;
}

int World::countByTag(std::string_view tag) const { return static_cast<int>(findAllByTag(tag).size()); }

Component* World::findComponent(const TypeInfo& type, bool includeInactive) const {
    for (SceneObject* root : allRoots()) {
        if (Component* c = root->findComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

std::vector<SceneObject*> World::roots(SceneId scene) const {
    std::vector<SceneObject*> result;
    if (scene < 0 || static_cast<size_t>(scene) >= sceneRoots.size()) return result;
    for (SceneObject* o = sceneRoots[static_cast<size_t>(scene)].head; o; o = o->nextRoot) result.push_back(o);
    return result;
}

std::vector<SceneObject*> World::allRoots() const {
    std::vector<SceneObject*> result = roots(0);
    for (const SceneInfo& scene : sceneList) {
        std::vector<SceneObject*> more = roots(scene.id);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

SceneId World::createScene(std::string_view name, int buildIndex) {
    SceneInfo info;
    info.id = nextSceneId++;
    info.name = std::string(name);
    info.buildIndex = buildIndex;
    info.isLoaded = true;
    sceneList.push_back(info);
    return info.id;
}

void World::unloadScene(SceneId scene) {
    for (SceneObject* root : roots(scene)) {
        if (objectTable().resolve(root->self.handle) == root) destroyNow(*root);
    }
    // Objects spawned into the scene by the hooks above go too.
    while (!roots(scene).empty()) destroyNow(*roots(scene).front());
    std::erase_if(sceneList, [scene](const SceneInfo& s) { return s.id == scene; });
    if (static_cast<size_t>(scene) < sceneRoots.size()) sceneRoots[static_cast<size_t>(scene)] = {};
    if (activeSceneId == scene) activeSceneId = sceneList.empty() ? 0 : sceneList.back().id;
}

const SceneInfo* World::sceneInfo(SceneId scene) const {
    for (const SceneInfo& s : sceneList) {
        if (s.id == scene) return &s;
    }
    return nullptr;
}

void World::addSystem(System& system) { systemList.push_back(&system); }

void World::removeSystem(System& system) { std::erase(systemList, &system); }

} // namespace engine
