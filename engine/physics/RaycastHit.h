// What a ray cast or a sweep reports about the first collider it meets, and what a sweep moves.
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

// An upright capsule (along the world's Y) moved in a straight line from one centre to another.
struct CapsuleSweep {
    Vec3 from;
    Vec3 to;
    float radius = 0.5f; // metres
    float height = 2;    // end to end, caps included; below twice the radius, a sphere
    const SceneObject* skipped = nullptr; // passed over with the objects under it (the mover)
};

} // namespace engine
