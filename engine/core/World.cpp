// The world's object storage, its name and tag indexes and the lookups through them.
#include "engine/core/World.h"

#include <algorithm>
#include <new>

#include "engine/core/detail/WorldStorage.h"

namespace engine {

using detail::listFor;

// Plain globals rather than function statics: every reference read goes through them, and
// a function static pays its guard check on each call. Nothing resolves a handle during
// static initialisation.
HandleTable<SceneObject> detail::objects;
HandleTable<Component> detail::components;

namespace {
// Links an object into one of its index lists (by name or by tag), kept in creation order
// (load order, then hierarchy order). A new object goes last at once; only a renamed or
// retagged one walks back to its place.
void linkInto(IndexList& list, SceneObject& object, IndexLink SceneObject::*link) {
    SceneObject* after = list.tail;
    while (after && after->creationOrderKey() > object.creationOrderKey())
        after = (after->*link).prev;
    IndexLink& own = object.*link;
    own.prev = after;
    own.next = after ? (after->*link).next : list.head;
    if (own.next)
        (own.next->*link).prev = &object;
    else
        list.tail = &object;
    if (after)
        (after->*link).next = &object;
    else
        list.head = &object;
}

void unlinkFrom(IndexList& list, SceneObject& object, IndexLink SceneObject::*link) {
    IndexLink& own = object.*link;
    if (own.prev)
        (own.prev->*link).next = own.next;
    else
        list.head = own.next;
    if (own.next)
        (own.next->*link).prev = own.prev;
    else
        list.tail = own.prev;
    own = {};
}

World* runningWorldNow = nullptr;
} // namespace

World* runningWorld() {
    return runningWorldNow;
}
void setRunningWorld(World* world) {
    runningWorldNow = world;
}

World::World(bool isPrototypeWorld)
    : prototypeOnly(isPrototypeWorld), storage(std::make_unique<ObjectStorage>()) {}

World::~World() {
    if (runningWorld() == this) setRunningWorld(nullptr);
    for (const SceneInfo& scene : std::vector<SceneInfo>(sceneList))
        unloadScene(scene.id);
    for (SceneObject* root : allRoots())
        destroyNow(*root);
    for (RunningSequence& s : sequences)
        s.coroutine.destroy();
    sequences.clear();
}

SceneObject& World::allocateObject(NameId name) {
    ObjectStorage& store = *storage;
    bool holdsEndedObject = false;
    const size_t slot = store.takeSlot(holdsEndedObject);
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    if (holdsEndedObject) {
        SceneObject* ended = store.endedObject(slot);
        children = std::move(ended->childObjects);
        components = std::move(ended->components);
        ended->~SceneObject();
    }
    SceneObject& object = *new (store[slot]) SceneObject(*this, name);
    object.childObjects = std::move(children);
    object.components = std::move(components);
    object.self = ObjectHandle{objectTable().acquire(&object)};
    object.creationOrder = nextCreationOrder++;
    object.storageSlot = static_cast<uint32_t>(slot);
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

void World::releaseObject(SceneObject& object) {
    for (const auto& c : object.components) {
        forgetFirstRun(*c);
        componentTable().release(c->self.handle);
    }
    object.components.clear();
    unindexObject(object);
    objectTable().release(object.self.handle);
    object.childObjects.clear();
    storage->freeSlot(object.storageSlot);
    --liveObjectCount;
}

SceneObject* World::firstIndexed(const std::vector<IndexList>& lists, NameId key,
                                 IndexLink SceneObject::*link, bool includeInactive) const {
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
    forEachByTag(
        tag, [&](SceneObject& o) { found.push_back(&o); }, includeInactive);
    return found;
}

int World::countByTag(std::string_view tag) const {
    int count = 0;
    forEachByTag(tag, [&](SceneObject&) { ++count; });
    return count;
}

Component* World::findComponent(const TypeInfo& type, bool includeInactive) const {
    for (SceneObject* root : allRoots()) {
        if (Component* c = root->findComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

void World::addSystem(System& system) {
    systemList.push_back(&system);
}

void World::removeSystem(System& system) {
    std::erase(systemList, &system);
}

} // namespace engine
