// What the scene files must provide, reached so that a scene fault raises the engine's
// missing-reference error (caught and logged at the hook) instead of a crash or a silent skip.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfoOf.h"

namespace engine {

class World;

// Entry `index` of an object array field; raises naming the field when the array is
// shorter than that or the entry is unbound or gone, never reads past the end.
SceneObject& arrayEntry(const std::vector<Ref<SceneObject>>& list, size_t index);

// The T on the referenced object; raises naming the reference's field when the object
// is missing or carries no T.
template <typename T> T& requireComponent(const Ref<SceneObject>& object) {
    T* found = object->getComponent<T>();
    if (!found) throw MissingReference(&object, typeInfoOf<T>().name);
    return *found;
}

// The T on the object; raises (as a local reference) when it carries none.
template <typename T> T& requireComponent(SceneObject& object) {
    T* found = object.getComponent<T>();
    if (!found)
        throw MissingReference(nullptr, typeInfoOf<T>().name + " on \"" + object.path() + "\"");
    return *found;
}

// The first object tagged `tag` that is active in the scene; raises when there is none.
SceneObject& requireByTag(const World& world, std::string_view tag);

// The first object named `name` that is active in the scene; raises when there is none.
SceneObject& requireByName(const World& world, std::string_view name);

// The T on the first active object tagged `tag`; raises when there is no such object
// or it carries no T.
template <typename T> T& requireOnTagged(const World& world, std::string_view tag) {
    return requireComponent<T>(requireByTag(world, tag));
}

} // namespace engine
