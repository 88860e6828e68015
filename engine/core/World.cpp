// The world's object storage, its name and tag indexes and the lookups through them.
#include "engine/core/World.h"

#include <algorithm>
#include <new>

#include "engine/core/detail/WorldStorage.h"

namespace engine {

using detail::forEachPreorder;
using detail::listFor;

// Plain globals rather than function statics: every reference read goes through them, and
// a function static pays its guard check on each call. Nothing resolves a handle during
// static initialisation.
HandleTable<SceneObject> detail::objects;
HandleTable<Component> detail::components;

namespace {
// Read and written only through the two functions below, so World.cpp alone decides how it is
// held.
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

// Teardown goes from scenes to leftover roots to sequences. The loop runs over a copy of
// sceneList, so unloadScene() may change the list while the scenes are visited.
World::~World() {
    if (runningWorld() == this) setRunningWorld(nullptr);
    for (const SceneInfo& scene : std::vector<SceneInfo>(sceneList))
        unloadScene(scene.id);
    for (SceneObject* root : allRoots())
        destroyNow(*root);
    // startSequence() took these coroutines over with release() and the vector holds bare handles,
    // so clearing it alone would leak their frames.
    for (RunningSequence& s : sequences)
        s.coroutine.destroy();
    sequences.clear();
}

// Constructs the object in place in a storage slot and gives it its handle, creation number and
// slot. It is in no hierarchy and no index yet; createObject() adds both. The index links store
// slot numbers instead of pointers, so storageSlot must be set before the object is indexed.
SceneObject& World::allocateObject(NameId name) {
    const uint32_t slot = storage->takeSlot();
    SceneObject& object = *new ((*storage)[slot]) SceneObject(*this, name);
    object.self = ObjectHandle{objectTable().acquire(&object)};
    object.creationOrder = nextCreationOrder++;
    object.storageSlot = slot;
    ++liveObjectCount;
    return object;
}

SceneObject& World::createObject(std::string_view name, SceneObject* parent) {
    SceneObject& object = allocateObject(internName(name));
    if (parent) {
        // A child follows its parent's scene, which may differ from the active one; only a root
        // goes into the active scene.
        object.sceneId = parent->sceneId;
        object.parentObject = parent;
        addChild(*parent, object);
        object.isActiveInHierarchy = parent->isActiveInHierarchy;
    } else {
        object.sceneId = activeSceneId;
        linkRoot(object);
        object.isActiveInHierarchy = true;
    }
    // Indexed before start(), so that a lookup made from the object's own first hooks can already
    // reach it.
    indexObject(object);
    // Under a parent that is not live yet the object waits, and start() reaches it together with
    // that tree.
    if (parent && parent->isLive) start(object);
    return object;
}

// Frees the object with its components but touches neither its children nor its place under a
// parent or among the roots, so the caller has to settle those.
void World::releaseObject(SceneObject& object) {
    // The components go back to their pool in the same pass that forgets them.
    for (Component* c : object.components) {
        // firstRunQueue holds raw pointers, so the component has to leave it before it is deleted.
        forgetFirstRun(*c);
        // Pending calls and sequences know their component by handle; releasing it is how they
        // find out that it is gone.
        componentTable().release(c->self.handle);
        delete c;
    }
    object.components.clear();
    // Must come before the slot is freed: the neighbours in each list refer to this object by its
    // slot number.
    unindexObject(object);
    objectTable().release(object.self.handle);
    // Copied out because the field ends with the destructor call on the next line, while the slot
    // can be freed only after it.
    const uint32_t slot = object.storageSlot;
    object.~SceneObject();
    storage->freeSlot(slot);
    --liveObjectCount;
}

// Const, yet returns a writable reference: both vectors are mutable, so that a const lookup can
// build its list on first use.
std::vector<World::IndexList>& World::indexLists(IndexKind kind) const {
    return kind == IndexKind::ByName ? byName : byTag;
}

IndexLink& World::linkOf(IndexKind kind, SceneObject& object) {
    return kind == IndexKind::ByName ? object.nameLink : object.tagLink;
}

NameId World::keyOf(IndexKind kind, const SceneObject& object) {
    return kind == IndexKind::ByName ? object.nameId : object.tagId;
}

// An object joins its list in creation order (load order, then hierarchy order). A new object
// goes last at once; only a renamed or retagged one walks back to its place.
void World::linkIndexed(IndexKind kind, SceneObject& object) const {
    // The key must already have an entry, as this subscript does not grow the vector.
    // indexObject() checks the range and firstIndexed() fetches the entry before building.
    IndexList& list = indexLists(kind)[keyOf(kind, object)];
    ObjectStorage& store = *storage;
    uint32_t after = list.tail;
    // Walks back from the tail past every younger object. With creation orders 3, 7, 9 in the list
    // and 5 to insert, it passes 9 and 7 and stops at 3, so 5 lands between 3 and 7. If it runs
    // off the front, the object becomes the head.
    while (after != kNoSlot && store.object(after).creationOrder > object.creationOrder)
        after = linkOf(kind, store.object(after)).prev;
    IndexLink& own = linkOf(kind, object);
    own.prev = after;
    own.next = after != kNoSlot ? linkOf(kind, store.object(after)).next : list.head;
    if (own.next != kNoSlot)
        linkOf(kind, store.object(own.next)).prev = object.storageSlot;
    else
        list.tail = object.storageSlot;
    if (after != kNoSlot)
        linkOf(kind, store.object(after)).next = object.storageSlot;
    else
        list.head = object.storageSlot;
    // Records that the links are in use; unindexObject() relies on this bit to know which lists to
    // leave.
    object.indexedBy |= static_cast<uint8_t>(kind);
}

// Finds the list through the object's current name or tag, so it has to run before either changes.
void World::unlinkIndexed(IndexKind kind, SceneObject& object) const {
    IndexList& list = indexLists(kind)[keyOf(kind, object)];
    ObjectStorage& store = *storage;
    const IndexLink own = linkOf(kind, object);
    if (own.prev != kNoSlot)
        linkOf(kind, store.object(own.prev)).next = own.next;
    else
        list.head = own.next;
    if (own.next != kNoSlot)
        linkOf(kind, store.object(own.next)).prev = own.prev;
    else
        list.tail = own.prev;
    object.indexedBy &= static_cast<uint8_t>(~static_cast<uint8_t>(kind));
}

// The first lookup of a name or tag lists the objects that carry it, from then on each new
// object carrying it joins at once. That first lookup walks every object once; what nothing
// looks up (most objects' names, the default tag) costs spawning and destroying nothing.
void World::buildIndex(IndexKind kind, NameId key) const {
    // Set even if no object matches, so that later lookups of the same key read an empty list
    // instead of walking the world again.
    indexLists(kind)[key].isWanted = true;
    detail::WalkList found;
    for (const RootList& roots : sceneRoots) {
        for (SceneObject* root : roots.slots) {
            // A destroyed root leaves a null entry until the next compaction.
            if (!root) continue;
            forEachPreorder(*root, [&](SceneObject& o) {
                if (keyOf(kind, o) == key) found.list.push_back(&o);
            });
        }
    }
    const auto first = found.list.begin() + static_cast<std::ptrdiff_t>(found.base);
    // Hierarchy order can differ from creation order. Once sorted, each object is younger than the
    // tail, so linkIndexed() appends it without walking back.
    std::sort(first, found.list.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->creationOrder < b->creationOrder;
    });
    for (auto it = first; it != found.list.end(); ++it)
        linkIndexed(kind, **it);
}

void World::indexObject(SceneObject& object) {
    const auto isWanted = [](const std::vector<IndexList>& lists, NameId key) {
        // A key past the end of the vector is one that nothing has looked up.
        return key < lists.size() && lists[key].isWanted;
    };
    if (isWanted(byName, object.nameId)) linkIndexed(IndexKind::ByName, object);
    if (isWanted(byTag, object.tagId)) linkIndexed(IndexKind::ByTag, object);
}

void World::unindexObject(SceneObject& object) {
    if (object.indexedBy & static_cast<uint8_t>(IndexKind::ByName))
        unlinkIndexed(IndexKind::ByName, object);
    if (object.indexedBy & static_cast<uint8_t>(IndexKind::ByTag))
        unlinkIndexed(IndexKind::ByTag, object);
}

void World::renameObject(SceneObject& object, NameId name, NameId tag) {
    // The old lists are found through the old ids, so the object leaves them before the ids are
    // overwritten.
    unindexObject(object);
    object.nameId = name;
    object.tagId = tag;
    indexObject(object);
}

SceneObject* World::firstIndexed(IndexKind kind, NameId key) const {
    // An unknown name gets no list, and a prototype world's objects never become live, so no
    // search there could succeed.
    if (key == kUnknownName || prototypeOnly) return nullptr;
    IndexList& list = listFor(indexLists(kind), key);
    // buildIndex() only subscripts the vector and does not resize it, so `list` is still valid
    // when its head is read below.
    if (!list.isWanted) buildIndex(kind, key);
    return list.head != kNoSlot ? &storage->object(list.head) : nullptr;
}

SceneObject* World::nextIndexed(IndexKind kind, const SceneObject& object) const {
    const uint32_t next = (kind == IndexKind::ByName ? object.nameLink : object.tagLink).next;
    return next != kNoSlot ? &storage->object(next) : nullptr;
}

SceneObject* World::firstFound(IndexKind kind, NameId key, bool includeInactive) const {
    for (SceneObject* o = firstIndexed(kind, key); o; o = nextIndexed(kind, *o)) {
        // The lists also hold objects that are not started or are inactive, so both are filtered
        // here. Among several matches the earliest created wins.
        if (o->isLive && (includeInactive || o->isActiveInHierarchy)) return o;
    }
    return nullptr;
}

SceneObject* World::findByName(std::string_view name, bool includeInactive) const {
    return firstFound(IndexKind::ByName, lookupName(name), includeInactive);
}

SceneObject* World::findByTag(std::string_view tag, bool includeInactive) const {
    return firstFound(IndexKind::ByTag, lookupName(tag), includeInactive);
}

std::vector<SceneObject*> World::findAllByTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> found;
    // Collecting first leaves the caller free to create, destroy or retag objects while going
    // through the result, which a forEachByTag() visitor must not do.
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
    // There is no index by component type: each call gathers the roots and searches tree by tree
    // until the first match, so it costs more than a name or tag lookup.
    for (SceneObject* root : allRoots()) {
        if (Component* c = root->findComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

void World::addSystem(System& system) {
    systemList.push_back(&system);
}

void World::removeSystem(System& system) {
    // Removes every entry for the system, so one added twice is gone after one call. step()
    // iterates over this list directly, so it must not change during the systems' frame calls.
    std::erase(systemList, &system);
}

} // namespace engine
