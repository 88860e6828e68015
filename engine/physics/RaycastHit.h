// What a ray cast reports about the first collider it meets.
#pragma once

#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;   // valid until the physics world next changes
    SceneObject* object = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to; may be missing
    Vec3 point;                     // world position of the hit
    Vec3 normal;                    // surface normal at the hit, unit length
    float distance = 0;             // metres from the ray's origin
};

} // namespace engine
