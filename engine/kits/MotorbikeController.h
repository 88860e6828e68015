// MotorbikeController: the car model on two wheels, with the rider's body leaning into turns.
#pragma once

#include "engine/core/Ref.h"
#include "engine/kits/CarController.h"

namespace engine {

template <typename T> class TypeBuilder;

// Drives exactly as CarController (getComponent<CarController>() finds it, so
// the game switches canControl the same way) and reports currentSpeed in km/h.
// The lean is visual only: it tilts leanObject (the bike's model, a child of the
// body) about its local forward axis, never the physics body.
class MotorbikeController : public CarController {
  public:
    Ref<SceneObject> leanObject; // may be unset: then nothing leans
    float maxLeanDegrees = 30;   // at full steer from fullSteerSpeed on
    float leanDegreesPerSecond = 120;

    // Degrees about the forward axis; positive leans left (into a left turn).
    float leanAngle() const { return lean; }

    void onUpdate() override;
    static void describe(TypeBuilder<MotorbikeController>& b);

  private:
    float lean = 0;
};

} // namespace engine
