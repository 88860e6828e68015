// The rigid body component: its settings, pushes, sleep and kinematic moves.
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {
namespace {

// Holds a body's settings and turns pushes into calls on its Bullet body. Setters store the value
// first and then notify the physics state if the component is registered, so values set while it
// is disabled are kept. Pushes, by contrast, need a live Bullet body and are dropped without one;
// after a push the body is woken and its velocities are copied back to the component. Kinematic
// moves are only noted on the body's record for the next step. Vectors that are not finite are
// logged and refused before they can reach the simulation.
bool rejectsBadPush(const Rigidbody& rb, Vec3 push, const char* what) {
    if (detail::isFinite(push)) return false;
    logError(
        cat("physics: ", what, " on \"", rb.object().path(), "\" is not a finite vector; ignored"));
    return true;
}

} // namespace

// The mass is stored unchecked: after setMass(-5), mass() returns -5 although the simulation
// counts it as minimumMass.
void Rigidbody::setMass(float mass) {
    bodyMass = mass;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setUseGravity(bool useGravity) {
    gravity = useGravity;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setKinematic(bool isKinematic) {
    kinematic = isKinematic;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setDrag(float drag) {
    linearDrag = drag;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setAngularDrag(float angularDrag) {
    turnDrag = angularDrag;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setConstraints(Freeze constraints) {
    frozen = constraints;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setDebris(bool isDebris) {
    debris = isDebris;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

// A refused vector leaves the former velocity in place.
void Rigidbody::setVelocity(Vec3 velocity) {
    if (rejectsBadPush(*this, velocity, "velocity")) return;
    linearVelocity = velocity;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::setAngularVelocity(Vec3 angularVelocity) {
    if (rejectsBadPush(*this, angularVelocity, "angular velocity")) return;
    turnVelocity = angularVelocity;
    if (link.physics) link.physics->internals().rigidbodyChanged(*this);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // The finite check stands first, so a bad force is logged even when the body is kinematic or
    // not registered.
    if (rejectsBadPush(*this, force, "force") || !link.physics || kinematic) return;
    detail::PhysicsState& state = link.physics->internals();
    btRigidBody* body = state.liveBody(*this);
    if (!body) return;
    const btVector3 push = detail::toBt(force);
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(push);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on a 4 kg
        // body becomes a force of 12, and 12 / 4 is 3 again.
        body->applyCentralForce(push * body->getMass());
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(push);
        break;
    case ForceMode::VelocityChange:
        // The same cancelling for an impulse: a change of 2 m/s on 5 kg is an impulse of 10.
        body->applyCentralImpulse(push * body->getMass());
        break;
    }
    // Bullet does not move a sleeping body, and applying a force or impulse does not wake it, so
    // without this the push would have no effect on a body at rest.
    body->activate(true);
    // An impulse has already changed Bullet's velocity; copying it back lets velocity() show it
    // before the next step.
    state.syncVelocities(*link.record);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (rejectsBadPush(*this, torque, "torque") || !link.physics || kinematic) return;
    detail::PhysicsState& state = link.physics->internals();
    btRigidBody* body = state.liveBody(*this);
    if (!body) return;
    const btVector3 turn = detail::toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(turn);
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(turn);
        break;
    // The mass-free modes change the spin directly, as if the body were a unit ball.
    case ForceMode::Acceleration:
        // setAngularVelocity does not apply the angular factor itself, so it is multiplied in here
        // and an axis with factor 0 gains no spin. With factor 1, 5 rad/s² adds 5 * 0.02 = 0.1
        // rad/s.
        body->setAngularVelocity(body->getAngularVelocity() +
                                 turn * body->getAngularFactor() * PhysicsSettings::stepSeconds);
        break;
    case ForceMode::VelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + turn * body->getAngularFactor());
        break;
    }
    body->activate(true);
    state.syncVelocities(*link.record);
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Written as !(radius > 0) so that a NaN radius is turned away along with zero and negative
    // ones.
    if (!std::isfinite(force) || !std::isfinite(upwardsModifier) || !(radius > 0) ||
        !detail::isFinite(center))
        return;
    if (!link.physics || kinematic) return;
    btRigidBody* body = link.physics->internals().liveBody(*this);
    if (!body) return;
    const Vec3 position = detail::toVec3(body->getWorldTransform().getOrigin());
    const float away = distance(position, center);
    if (!(away < radius)) return;
    // The lowered centre affects the direction alone. With the centre at the origin, a modifier of
    // 1 and the body at (1, 0, 0), the push points along (1, 1, 0), while the distance stays 1.
    Vec3 direction = normalized(position - (center - Vec3::up() * upwardsModifier));
    // A body exactly on the lowered centre has no direction away from it, so it is thrown straight
    // up.
    if (direction == Vec3::zero()) direction = Vec3::up();
    // At 4 m from the centre with radius 10, a force of 100 becomes 100 * (1 - 0.4) = 60.
    addForce(direction * (force * (1 - away / radius)), mode);
}

void Rigidbody::sleep() {
    if (!link.physics || kinematic) return;
    detail::PhysicsState& state = link.physics->internals();
    btRigidBody* body = state.liveBody(*this);
    if (!body) return;
    // Velocities are cleared before the state changes, or the body would resume its old motion
    // when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
    state.syncVelocities(*link.record);
}

void Rigidbody::wakeUp() {
    if (!link.physics) return;
    if (btRigidBody* body = link.physics->internals().liveBody(*this)) body->activate(true);
}

bool Rigidbody::isSleeping() const {
    const detail::BodyRecord* record = link.record;
    // Reads the record as it stands; a body outside the world or waiting to be built counts as not
    // sleeping.
    return record && record->inWorld && !record->needsBuild && !record->body->isActive();
}

void Rigidbody::movePosition(Vec3 position) {
    if (rejectsBadPush(*this, position, "movePosition") || !link.record) return;
    // A second call before the step replaces the first target.
    link.record->movePos = position;
}

void Rigidbody::moveRotation(Quat rotation) {
    if (!link.record) return;
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        logError(cat("physics: moveRotation on \"", object().path(),
                     "\" is not a finite rotation; ignored"));
        return;
    }
    // Scaled to unit length, so (0, 0, 0, 2) is stored as (0, 0, 0, 1), no turn.
    link.record->moveRot = normalized(rotation);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = world().findSystem<PhysicsWorld>())
        physics->internals().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (link.physics) link.physics->internals().removeRigidbody(*this);
}

// Registry fields point at the members themselves, so writing one skips its setter and the notice
// to the physics state; the comparison made at each physics step picks the value up instead.
void Rigidbody::describe(TypeBuilder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::bodyMass);
    b.field("useGravity", &Rigidbody::gravity);
    b.field("isKinematic", &Rigidbody::kinematic);
    b.field("drag", &Rigidbody::linearDrag);
    b.field("angularDrag", &Rigidbody::turnDrag);
    b.field("constraints", &Rigidbody::frozen);
    b.field("isDebris", &Rigidbody::debris);
    b.field("velocity", &Rigidbody::linearVelocity);
    b.field("angularVelocity", &Rigidbody::turnVelocity);
    b.op("WakeUp", &Rigidbody::wakeUp);
    b.op("Sleep", &Rigidbody::sleep);
}

} // namespace engine
