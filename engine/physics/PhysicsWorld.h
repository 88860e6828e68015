// The physics system: steps the rigid bodies, keeps them and their objects in step, reports
// collisions and triggers, and answers overlap and ray queries.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct Contact;
class World;
namespace detail {
class PhysicsState;
}

// Created after its World and destroyed before it: it adds itself to the World's systems
// and takes itself out again. Components find it with world.findSystem<PhysicsWorld>().
//
// Each physics step: bodies take the poses that code gave their objects since the last step
// (and any settings written through the registry), the simulation advances, moving bodies
// write their poses back, then collision-enter and trigger-enter are delivered.
class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // Metres per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // Colliders touching the sphere, each once, in no particular order. Valid until the
    // physics world next changes. A negative radius finds nothing.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, bool includeTriggers = true);
    // The first collider along the ray within maxDistance metres; none for a zero direction.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool hitTriggers = true);
    // The first collider between two points, triggers not counted, passing over the bodies of
    // `skipped` and of the objects under it (a player's own form seen from its camera). None
    // when the way is clear.
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, const SceneObject* skipped = nullptr);
    // Moves `mover`, which carries no body of its own, straight to `to` as a sphere of `radius`
    // metres travelling at `velocity`: how a fast round flies, where a body would leave its
    // bounds every step. Each collider met on the way, nearest first, and `mover` get
    // collision-enter about each other as from a step's contact; `mover` stops where it met the
    // one whose hooks deactivate or destroy it. Triggers, `skipped` and the objects under it are
    // passed over.
    void sweep(SceneObject& mover, Vec3 to, float radius, Vec3 velocity,
               const SceneObject* skipped = nullptr);
    // The first collider the capsule runs into on its way, triggers not counted; its distance is
    // how far the centre travels before touching. Surfaces it moves along or away from (the floor
    // it stands on) do not stop it. None when the way is clear or the sweep is empty.
    std::optional<RaycastHit> sweepCapsule(const CapsuleSweep& sweep);
    // While ignored, the bodies that carry the two colliders pass through each other and
    // report nothing about each other.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    // Bodies in the simulation (static colliders count one each).
    size_t bodyCount() const;
    // Physics steps run so far.
    long long stepCount() const;

    void physicsStep(World& world, float stepSeconds) override;

    detail::PhysicsState& internals() { return *state; }

  private:
    // A collider met by a sweep, held by handle: the hooks of the ones before it may change the
    // physics world or destroy things.
    struct Crossing {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        Vec3 point;
        Vec3 normal;
        float distance = 0;
    };
    // Both sides' collision-enter for one crossing; true when it ended the mover.
    bool meet(SceneObject& mover, SceneObject& met, const Crossing& crossing, Vec3 velocity);
    void deliverCollision(SceneObject& target, const Contact& contact);

    World& owner;
    std::unique_ptr<detail::PhysicsState> state;
    // Reused by every sweep, so that rounds in flight allocate nothing.
    std::vector<RaycastHit> sweepHits;
    std::vector<Crossing> crossings;
    std::vector<ComponentHandle> hookTargets;
};

} // namespace engine
