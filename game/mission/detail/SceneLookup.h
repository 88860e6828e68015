// SceneLookup: components reached by tag, by name or beside one's own, and a scene's build index.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfoOf.h"
#include "engine/core/World.h"

namespace mission_detail {

// A scene without the object, or whose object lacks the component, is a fault
// of the scene files: it raises the engine's missing-reference error.
template <typename T> T& componentOn(engine::SceneObject* object, std::string_view where) {
    T* found = object ? object->getComponent<T>() : nullptr;
    if (!found)
        throw engine::MissingReference(nullptr,
                                       engine::cat(where, "'s ", engine::typeInfoOf<T>().name));
    return *found;
}

template <typename T> T& onTagged(const engine::World& world, std::string_view tag) {
    return componentOn<T>(world.findByTag(tag), engine::cat("object tagged ", tag));
}

template <typename T> T& onNamed(const engine::World& world, std::string_view name) {
    return componentOn<T>(world.findByName(name), engine::cat("object named ", name));
}

// A component beside this one on its own object (the audio source its clicks play on).
template <typename T> T& onOwnObject(const engine::Component& component) {
    return componentOn<T>(&component.object(), component.object().name());
}

// -1 for a scene that is not in the build list.
inline int sceneBuildIndex(const engine::World& world, engine::SceneId scene) {
    const engine::SceneInfo* info = world.sceneInfo(scene);
    return info ? info->buildIndex : -1;
}

} // namespace mission_detail
