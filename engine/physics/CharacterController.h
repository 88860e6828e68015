// CharacterController: moves a walker through the physics world so that it stops at what is solid.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class CapsuleCollider;
class PhysicsWorld;
struct RaycastHit;
template <typename T> class TypeBuilder;

// The walker is its object's CapsuleCollider (upright, scaled with the object); a move sweeps
// that capsule through the world instead of setting the position, so walls, rails and bodies stop
// it. Blocked, it slides along what it met; a ledge up to stepHeight is climbed, a slope up to
// slopeLimit walked up while a steeper one stops it as a wall does; walking down steps and slopes
// it keeps to the ground (snapping down by up to stepHeight).
//
// Gravity is the object's Rigidbody's: a form that flies turns its body's gravity off, and while
// it is off the controller neither climbs steps nor snaps to the ground, it only stops and slides.
// Without a CapsuleCollider or a physics world a move is a plain translation.
class CharacterController : public Component {
  public:
    float stepHeight = 0.4f; // metres; not finite or negative: no steps
    float slopeLimit = 45;   // degrees from level, 0..90; not finite: 45
    float skinWidth = 0.02f; // metres kept between the capsule and what it meets, up to 1

    // Moves by `offset` (world metres) as far as the world lets it.
    void move(Vec3 offset);
    // Whether the last move ended on walkable ground.
    bool isGrounded() const { return grounded; }

    static void describe(TypeBuilder<CharacterController>& b);

  private:
    struct Capsule {
        float radius = 0;
        float height = 0;
    };
    Vec3 slide(PhysicsWorld& physics, const Capsule& capsule, Vec3 center, Vec3 motion,
               bool walksSlopes) const;
    Vec3 sweepTo(PhysicsWorld& physics, const Capsule& capsule, Vec3 center, Vec3 motion) const;
    // Where the capsule comes to rest going down by at most `reach`, on ground it can stand on:
    // walkable, or an edge no higher than `highest` with a walkable top.
    bool findGround(PhysicsWorld& physics, const Capsule& capsule, Vec3 center, float reach,
                    float highest, Vec3& ground) const;
    bool standsOn(PhysicsWorld& physics, const RaycastHit& hit, Vec3 center, float highest) const;
    float stepUp() const;
    float skin() const;
    bool isWalkable(Vec3 normal) const;
    bool isFlying() const;

    bool grounded = false;
};

} // namespace engine
