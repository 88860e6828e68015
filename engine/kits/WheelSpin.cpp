// WheelSpin: rolling and steering a wheel from its vehicle's body and controller.
#include "engine/kits/WheelSpin.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/CarController.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Climbs the parents once to find the vehicle, then each frame adds the body's forward speed to a
// roll angle and rebuilds the wheel's rotation from its rest pose, so rounding does not pile up in
// the quaternion.
void WheelSpin::onFirstRun() {
    rest = object().localRotation();
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        if (Rigidbody* b = o->getComponent<Rigidbody>()) {
            body = b;
            car = o->getComponent<CarController>();
            vehicle = o;
            return;
        }
    }
}

void WheelSpin::onUpdate() {
    Rigidbody* b = body.get();
    SceneObject* v = vehicle.get();
    if (!b || !v || radius <= 0) return;
    const float speed = dot(b->velocity(), v->forward());
    constexpr float kDegreesPerRadian = 57.29578f;
    // Speed over radius is radians per second: 3.6 m/s on a 0.36 m wheel gives 10, about 573
    // degrees per second.
    roll = std::fmod(roll + speed / radius * kDegreesPerRadian * time().deltaTime, 360.0f);
    // fmod keeps the sign, so reversing may leave -10, stored as 350.
    if (roll < 0) roll += 360;
    const CarController* c = car.get();
    const float steer = c ? c->steerInput() * steerDegrees : 0.0f;
    // Applied right to left: roll about the axle, then steer, then rest. Swapped, the steering
    // axis would roll with the wheel.
    object().setLocalRotation(rest * Quat::fromEuler(0, steer, 0) * Quat::fromEuler(roll, 0, 0));
}

void WheelSpin::describe(TypeBuilder<WheelSpin>& b) {
    b.field("radius", &WheelSpin::radius)
        .field("steerDegrees", &WheelSpin::steerDegrees)
        .privateField("roll", &WheelSpin::roll);
}

} // namespace engine
