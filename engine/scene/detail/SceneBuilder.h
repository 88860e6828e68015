// Turning a checked SceneDescription into scene objects (detail: used by SceneManager only).
#pragma once

#include <vector>

#include "engine/scene/detail/SceneDescription.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace engine::detail {

// Creates every described object in `world`'s active scene, none of them
// started, then binds every field, so references reach objects that come
// later in the file. Returns the roots in file order. The description was
// checked when it was read, so nothing here can refuse it.
std::vector<SceneObject*> buildObjects(World& world, const SceneDescription& description);

} // namespace engine::detail
