// What a collision hook is told about the other object.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

class SceneObject;

struct Contact {
    Ref<SceneObject> other; // the object hit (the one carrying the other collider)
    Vec3 point;             // world position of the first contact point
    Vec3 normal;            // pointing from the other object towards this one
    Vec3 relativeVelocity;
};

} // namespace engine
