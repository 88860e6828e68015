// MainCamera: a component of the scene object tagged "MainCamera", looked up at each use.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfoOf.h"
#include "engine/core/World.h"

namespace mission_detail {

// A scene without the main camera, or whose camera lacks the component, is a
// fault of the scene files: it raises the engine's missing-reference error.
template <typename T> T& onMainCamera(const engine::World& world) {
    engine::SceneObject* camera = world.findByTag("MainCamera");
    T* found = camera ? camera->getComponent<T>() : nullptr;
    if (!found)
        throw engine::MissingReference(nullptr, "main camera's " + engine::typeInfoOf<T>().name);
    return *found;
}

} // namespace mission_detail
