// The world's scenes: their roots in hierarchy order, creation and unloading.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/detail/WorldStorage.h"

namespace engine {

using detail::listFor;

void World::linkRoot(SceneObject& object) {
    IndexList& roots = listFor(sceneRoots, static_cast<NameId>(object.sceneId));
    object.prevRoot = roots.tail;
    object.nextRoot = nullptr;
    if (roots.tail)
        roots.tail->nextRoot = &object;
    else
        roots.head = &object;
    roots.tail = &object;
}

void World::unlinkRoot(SceneObject& object) {
    IndexList& roots = sceneRoots[static_cast<size_t>(object.sceneId)];
    if (object.prevRoot)
        object.prevRoot->nextRoot = object.nextRoot;
    else
        roots.head = object.nextRoot;
    if (object.nextRoot)
        object.nextRoot->prevRoot = object.prevRoot;
    else
        roots.tail = object.prevRoot;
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

std::vector<SceneObject*> World::roots(SceneId scene) const {
    std::vector<SceneObject*> result;
    if (scene < 0 || static_cast<size_t>(scene) >= sceneRoots.size()) return result;
    for (SceneObject* o = sceneRoots[static_cast<size_t>(scene)].head; o; o = o->nextRoot)
        result.push_back(o);
    return result;
}

std::vector<SceneObject*> World::allRoots() const {
    std::vector<SceneObject*> result;
    collectRoots(result);
    return result;
}

void World::collectRoots(std::vector<SceneObject*>& out) const {
    out.clear();
    const auto append = [&](SceneId scene) {
        if (scene < 0 || static_cast<size_t>(scene) >= sceneRoots.size()) return;
        for (SceneObject* o = sceneRoots[static_cast<size_t>(scene)].head; o; o = o->nextRoot)
            out.push_back(o);
    };
    append(0);
    for (const SceneInfo& scene : sceneList)
        append(scene.id);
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
    while (!roots(scene).empty())
        destroyNow(*roots(scene).front());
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

} // namespace engine
