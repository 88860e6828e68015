// A rigid body: gives its object mass, velocity and a response to forces, gravity and collisions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

// How a push is applied: Force and Acceleration act through the next physics step,
// Impulse and VelocityChange at once. Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

// Axes a body may not move along or turn about, combined as bits.
enum class Freeze : int {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFreeze(Freeze set, Freeze axis) {
    return (static_cast<int>(set) & static_cast<int>(axis)) != 0;
}

// The body's shape is made of the colliders of its object and of descendants that have no
// Rigidbody of their own; it turns about its object's origin (or its single collider's centre).
// Settings take effect at once; values written through the registry take effect before the
// next physics step. Velocities read as of the last step (or the last impulse).
class Rigidbody : public Component {
  public:
    // Kilograms; a mass that is not positive counts as PhysicsSettings::minimumMass.
    float mass() const { return bodyMass; }
    void setMass(float mass);
    bool useGravity() const { return gravity; }
    void setUseGravity(bool useGravity);
    // A kinematic body ignores forces and gravity, is moved by code only and pushes dynamic
    // bodies out of its way.
    bool isKinematic() const { return kinematic; }
    void setKinematic(bool isKinematic);
    // Per second; negative counts as 0.
    float drag() const { return linearDrag; }
    void setDrag(float drag);
    float angularDrag() const { return turnDrag; }
    void setAngularDrag(float angularDrag);
    Freeze constraints() const { return frozen; }
    void setConstraints(Freeze constraints);
    // A debris body meets everything but other debris bodies: the pieces of a wreck fall on the
    // street and the roofs through one another, sparing the simulation their many pairs.
    bool isDebris() const { return debris; }
    void setDebris(bool isDebris);

    // Metres per second, world frame.
    Vec3 velocity() const { return linearVelocity; }
    void setVelocity(Vec3 velocity);
    // Radians per second about world axes.
    Vec3 angularVelocity() const { return turnVelocity; }
    void setAngularVelocity(Vec3 angularVelocity);

    // At the centre of mass, world frame. Kinematic bodies ignore all of these.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `center` lowered by `upwardsModifier` metres (so the body is thrown
    // upwards too), of `force` at the centre falling linearly to nothing at `radius` and
    // beyond; distance is measured from `center` to the body.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // For kinematic bodies: where the body goes during the next physics step, pushing what is
    // in its way (setting the object's position instead teleports it).
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Rigidbody>& b);

    PhysicsLink link;

  private:
    friend class detail::PhysicsState;

    float bodyMass = 1;
    bool gravity = true;
    bool kinematic = false;
    float linearDrag = 0;
    float turnDrag = 0.05f;
    Freeze frozen = Freeze::None;
    bool debris = false;
    Vec3 linearVelocity;
    Vec3 turnVelocity;
};

} // namespace engine
