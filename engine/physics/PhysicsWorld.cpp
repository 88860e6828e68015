// The physics system's face: it owns the physics state and joins the world's frame.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/HookTargets.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {
namespace {

// Fronts the physics state: most calls go straight to it, while sweep carries a body-less mover
// along a line and tells both sides of each hit. sweep collects its hits, places the mover at each
// in turn and calls meet, which builds the two contacts and hands them to deliverCollision.
// isStopped is asked between deliveries, because a hook may destroy or deactivate the mover. The
// hit and target buffers are members shared by nested sweeps, so no step may count on them staying
// put while hooks run.
bool isStopped(const Ref<SceneObject>& mover) {
    const SceneObject* object = mover.get();
    return !object || object->isDestroyPending() || !object->isActiveInScene();
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : owner(world), state(std::make_unique<detail::PhysicsState>(*this, world)) {
    // Registered last, when the state already exists, so the world cannot step a system without
    // one. The destructor mirrors this: it leaves the world before the state member is destroyed.
    owner.addSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    owner.removeSystem(*this);
}

Vec3 PhysicsWorld::gravity() const {
    return state->gravity();
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    state->setGravity(gravity);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   bool includeTriggers) {
    return state->overlapSphere(center, radius, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                bool hitTriggers) {
    return state->raycast(origin, direction, maxDistance, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 from, Vec3 to, const SceneObject* skipped) {
    const Vec3 along = to - from;
    return state->raycast(from, along, length(along), false, skipped);
}

std::optional<RaycastHit> PhysicsWorld::sweepCapsule(const CapsuleSweep& sweep) {
    return state->sweepCapsule(sweep);
}

void PhysicsWorld::sweep(SceneObject& mover, Vec3 to, float radius, Vec3 velocity,
                         const SceneObject* skipped) {
    const Vec3 from = mover.position();
    state->sphereCastAll(from, to, radius, skipped, sweepHits);
    // Kept as a stack, like the hook targets: a hook may sweep something else meanwhile.
    const size_t first = crossings.size();
    // A nested sweep refills sweepHits, so the hits are copied out before any hook runs.
    for (const RaycastHit& hit : sweepHits)
        crossings.push_back({hit.collider, hit.rigidbody, hit.point, hit.normal, hit.distance});
    // Fixed here, so this loop stays within its own entries; a nested sweep stacks above them and
    // trims back to its own start.
    const size_t last = crossings.size();
    const Vec3 along = normalized(to - from);
    bool isEnded = false;
    for (size_t i = first; i < last && !isEnded; ++i) {
        // Copied by value, since a nested sweep can make the vector reallocate and leave a
        // reference dangling.
        const Crossing crossing = crossings[i];
        Collider* collider = crossing.collider.get();
        if (!collider || &collider->object() == &mover) continue;
        // Where the sphere touched: what its hooks spawn or blast starts there.
        mover.setPosition(from + along * crossing.distance);
        isEnded = meet(mover, collider->object(), crossing, velocity);
    }
    crossings.resize(first);
    // With hits at 3 m and 7 m on a 10 m path, the mover is set to 3, 7 and then 10; if the second
    // hit ends it, it stays at 7.
    if (!isEnded) mover.setPosition(to);
}

bool PhysicsWorld::meet(SceneObject& mover, SceneObject& met, const Crossing& crossing,
                        Vec3 velocity) {
    const Ref<SceneObject> self(mover);
    const Rigidbody* body = crossing.rigidbody.get();
    // Set only when the collider sits on a different object from its body, so that a hit on a
    // child also reaches the body's object and a body with its own collider hears of it once.
    SceneObject* carrier = body && &body->object() != &met ? &body->object() : nullptr;
    // A mover at 100 m/s hitting a body that moves at 20 m/s the same way gets 80 in its contact;
    // the other side gets -80 and the reversed normal.
    const Vec3 relative = velocity - (body ? body->velocity() : Vec3::zero());
    const Contact onMet{self, crossing.point, -crossing.normal, -relative};
    const Contact onMover{Ref<SceneObject>(met), crossing.point, crossing.normal, relative};
    deliverCollision(met, onMet);
    if (carrier) deliverCollision(*carrier, onMet);
    // The met side hears first; if its hooks stop the mover, the mover's own hooks are not run.
    if (isStopped(self)) return true;
    deliverCollision(mover, onMover);
    return isStopped(self);
}

void PhysicsWorld::deliverCollision(SceneObject& target, const Contact& contact) {
    detail::forEachHookTarget(target, hookTargets, [&](Component& component) {
        if (!contact.other) return; // a hook before this one destroyed the other side
        owner.guard(&component, "onCollisionEnter", [&] { component.onCollisionEnter(contact); });
    });
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    state->ignoreCollision(a, b, ignore);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    return state->isIgnoring(a, b);
}

size_t PhysicsWorld::bodyCount() const {
    state->flush();
    return state->bodyCount();
}

long long PhysicsWorld::stepCount() const {
    return state->stepCount();
}

void PhysicsWorld::physicsStep(World&, float stepSeconds) {
    // Contacts go out once the step has returned, so hooks do not run in the middle of the
    // simulation.
    state->step(stepSeconds);
    state->deliverContacts();
}

} // namespace engine
