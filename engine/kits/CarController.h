// CarController: an arcade car driven by its on-screen pedals, the keys or a gamepad.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

#include <optional>

namespace engine {

class Button;
class Rigidbody;
template <typename T> class TypeBuilder;

// The model, per physics step: the gas pushes the car forward up to maxSpeed,
// the brake stops it and then backs it up to reverseMaxSpeed, with neither the
// car rolls to a stop; sideways sliding dies out at `grip` per second; steering
// turns the car about the world's up axis, its rate growing with speed up to
// fullSteerSpeed so that a standing car does not spin on the spot.
//
// With a non-kinematic Rigidbody on its object the model sets the body's
// velocity; without one it moves the transform itself; a kinematic body (frozen
// by the game) is not driven.
//
// Suspension: a ray under each of the four wheels (at +-wheelSpan.x across and
// +-wheelSpan.z along, from stepHeight above the object's origin, which is where
// the tyres touch the ground) finds the ground. Where a wheel stands on
// something, the body is held with its origin on the highest of them, rising at
// up to climbSpeed: a kerb lower than stepHeight lifts the car instead of
// stopping it, as long as the chassis collider sits above stepHeight. With no
// ground under any wheel gravity has its say.
//
// Input: the panel's pedals and steering buttons while pressed, the operations
// gas, brake, steerLeft and steerRight (for press and release bindings), the
// keys (W/S/A/D, arrows) and the gamepad (left stick, triggers). With
// canControl false the car ignores all of it; a disabled controller does nothing.
class CarController : public Component {
  public:
    bool canControl = true;
    float maxSpeed = 28;               // m/s (about 100 km/h)
    float acceleration = 14;           // m/s^2 with the gas fully down
    float brakeDeceleration = 30;      // m/s^2
    float coastDeceleration = 3;       // m/s^2 with no pedal down
    float reverseMaxSpeed = 8;         // m/s
    float steerDegreesPerSecond = 100; // yaw rate at full steer, from fullSteerSpeed on
    float fullSteerSpeed = 6;          // m/s
    float grip = 10;                   // per second
    bool keepUpright = true;           // the body may not roll or pitch over
    Vec3 wheelSpan{0.9f, 0, 1.4f};     // metres from the origin to the wheels, across and along
    float stepHeight = 0.35f;          // metres: the highest ledge the wheels climb
    float climbSpeed = 5;              // m/s: how fast the suspension lifts the body
    // The driving panel; each may be unset.
    Ref<Button> gasPedal;
    Ref<Button> brakePedal;
    Ref<Button> leftButton;
    Ref<Button> rightButton;

    // Along the car's forward, km/h; negative while backing up.
    float currentSpeed() const { return speedKmh; }

    void gas(bool isDown) { gasHeld = isDown; }
    void brake(bool isDown) { brakeHeld = isDown; }
    void steerLeft(bool isDown) { leftHeld = isDown; }
    void steerRight(bool isDown) { rightHeld = isDown; }

    void onFirstRun() override;
    void onPhysicsStep() override;
    void onDisable() override;

    static void describe(TypeBuilder<CarController>& b);

    // This step's steering, -1 (left) .. 1, after canControl.
    float steerInput() const { return steer; }
    // Forward speed in m/s as of the last step.
    float forwardSpeed() const { return speedMs; }
    // The world velocity the model gave the car in the last step, before the simulation met
    // anything: what a crash is measured by.
    Vec3 drivenVelocity() const { return driven; }

  private:
    struct Pedals {
        float gas = 0, brake = 0, steer = 0;
    };
    Pedals readInput() const;
    float nextSpeed(float speedNow, const Pedals& in, float dt) const;
    // Vertical velocity that brings the body onto the ground under its wheels in this step;
    // none when no wheel stands on anything.
    std::optional<float> suspensionLift(const Rigidbody& body, Vec3 forward, Vec3 right, float dt);

    bool gasHeld = false;
    bool brakeHeld = false;
    bool leftHeld = false;
    bool rightHeld = false;
    float steer = 0;
    float speedMs = 0;
    float speedKmh = 0;
    Vec3 driven;
};

} // namespace engine
