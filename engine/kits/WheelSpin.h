// WheelSpin: a wheel that rolls with its vehicle's speed and turns with its steering.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"

namespace engine {

class CarController;
class Rigidbody;
template <typename T> class TypeBuilder;

// Sits on a wheel whose axle is its local X. The vehicle is the nearest parent with a Rigidbody:
// the wheel rolls by the body's speed along its forward axis over `radius`, and, with a
// CarController there, turns about its local Y by steerDegrees at full steer. Without a body
// it stands still.
class WheelSpin : public Component {
  public:
    float radius = 0.36f;   // metres, more than 0
    float steerDegrees = 0; // 0: a wheel that does not steer

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(TypeBuilder<WheelSpin>& b);

  private:
    Ref<Rigidbody> body;
    Ref<CarController> car;
    Ref<SceneObject> vehicle;
    Quat rest;
    float roll = 0; // degrees rolled so far, 0..360
};

} // namespace engine
