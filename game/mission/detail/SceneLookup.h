// SceneLookup: an object found by name that the scene files must provide, and a build index.
// index.
#pragma once

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace mission_detail {

// The first object with that name active in the scene; raises the engine's
// missing-reference error when there is none.
inline engine::SceneObject& requireByName(const engine::World& world, std::string_view name) {
    if (engine::SceneObject* found = world.findByName(name)) return *found;
    throw engine::MissingReference(nullptr, engine::cat("object named \"", name, "\""));
}

// -1 for a scene that is not in the build list.
inline int sceneBuildIndex(const engine::World& world, engine::SceneId scene) {
    const engine::SceneInfo* info = world.sceneInfo(scene);
    return info ? info->buildIndex : -1;
}

} // namespace mission_detail
