// The physics system's face: it owns the physics state and joins the world's frame.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world)
    : owner(world), state(std::make_unique<detail::PhysicsState>(*this, world)) {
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
    state->step(stepSeconds);
    state->deliverContacts();
}

} // namespace engine
