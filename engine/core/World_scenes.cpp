// The world's scenes: their roots in hierarchy order, creation and unloading.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/detail/WorldStorage.h"

namespace engine {

using detail::listFor;

// Keeps one list of roots per scene, indexed by scene id, and the links between parents and
// children. An object's siblingIndex is its position in whichever list holds it, so every move
// between lists must rewrite it. Roots are removed by leaving a null hole, which readers skip and
// compactRoots squeezes out later, while child lists are closed up at once. Unloading a scene
// destroys its roots until none are left, then drops its entry and its list.
void World::linkRoot(SceneObject& object) {
    RootList& roots = listFor(sceneRoots, static_cast<size_t>(object.sceneId));
    object.siblingIndex = static_cast<uint32_t>(roots.slots.size());
    roots.slots.push_back(&object);
}

void World::unlinkRoot(SceneObject& object) {
    RootList& roots = sceneRoots[static_cast<size_t>(object.sceneId)];
    roots.slots[object.siblingIndex] = nullptr;
    ++roots.holeCount;
    // Only asks for compaction, which flushDestruction runs at its end. With 5 slots, 3 holes ask
    // for it (6 > 5); with 4 slots, 2 holes do not.
    if (roots.holeCount * 2 > roots.slots.size()) rootsNeedCompaction = true;
}

// Only lists that are more holes than roots: each root moved was paid for by a hole.
void World::compactRoots() {
    rootsNeedCompaction = false;
    for (RootList& roots : sceneRoots) {
        if (roots.holeCount * 2 <= roots.slots.size()) continue;
        uint32_t kept = 0;
        for (SceneObject* root : roots.slots) {
            if (!root) continue;
            // The roots keep their relative order, and each index must follow its root or a later
            // unlinkRoot would clear the wrong slot.
            root->siblingIndex = kept;
            roots.slots[kept++] = root;
        }
        roots.slots.resize(kept);
        roots.holeCount = 0;
    }
}

// Sets only the list entry and the index; parentObject and sceneId are the caller's to set.
void World::addChild(SceneObject& parent, SceneObject& child) {
    child.siblingIndex = static_cast<uint32_t>(parent.childObjects.size());
    parent.childObjects.push_back(&child);
}

void World::removeChild(SceneObject& child) {
    PointerList<SceneObject>& siblings = child.parentObject->childObjects;
    siblings.erase(child.siblingIndex);
    // Later siblings move down one: removing index 1 of 4 turns 2 and 3 into 1 and 2.
    for (uint32_t i = child.siblingIndex; i < siblings.size(); ++i)
        siblings[i]->siblingIndex = i;
}

void World::setParent(SceneObject& child, SceneObject* parent) {
    // Detaching reads the old parentObject, or the scene's root list if there is none, so it must
    // come before the assignment below.
    if (child.parentObject)
        removeChild(child);
    else
        unlinkRoot(child);
    child.parentObject = parent;
    if (parent) {
        addChild(*parent, child);
        child.sceneId = parent->sceneId;
    } else {
        // sceneId is unchanged here, so the object becomes the last root of the scene it was
        // already in.
        linkRoot(child);
    }
}

std::vector<SceneObject*> World::roots(SceneId scene) const {
    std::vector<SceneObject*> result;
    if (scene < 0 || static_cast<size_t>(scene) >= sceneRoots.size()) return result;
    for (SceneObject* o : sceneRoots[static_cast<size_t>(scene)].slots) {
        if (o) result.push_back(o);
    }
    return result;
}

std::vector<SceneObject*> World::allRoots() const {
    std::vector<SceneObject*> result;
    collectRoots(result);
    return result;
}

// Scene 0 comes first whether or not sceneList has an entry for it, then the listed scenes in
// their order.
void World::collectRoots(std::vector<SceneObject*>& out) const {
    out.clear();
    const auto append = [&](SceneId scene) {
        if (scene < 0 || static_cast<size_t>(scene) >= sceneRoots.size()) return;
        for (SceneObject* o : sceneRoots[static_cast<size_t>(scene)].slots) {
            if (o) out.push_back(o);
        }
    };
    append(0);
    for (const SceneInfo& scene : sceneList)
        append(scene.id);
}

// Neither makes a root list, which linkRoot grows on demand, nor changes the active scene.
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
    while (!roots(scene).empty())
        destroyNow(*roots(scene).front());
    std::erase_if(sceneList, [scene](const SceneInfo& s) { return s.id == scene; });
    // A scene that never had a root may have no list, and a negative id turns into a huge index,
    // so both are skipped.
    if (static_cast<size_t>(scene) < sceneRoots.size()) sceneRoots[static_cast<size_t>(scene)] = {};
    if (activeSceneId == scene) activeSceneId = sceneList.empty() ? 0 : sceneList.back().id;
}

// Null for an unknown id. The pointer goes into sceneList, so creating or unloading a scene can
// invalidate it.
const SceneInfo* World::sceneInfo(SceneId scene) const {
    for (const SceneInfo& s : sceneList) {
        if (s.id == scene) return &s;
    }
    return nullptr;
}

} // namespace engine
