// Transformback_Tire: turns a bike wheel by the bike's speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MotorbikeController;
template <typename T> class TypeBuilder;
} // namespace engine

// Each rendered frame the wheel turns fixed step x 10 x speed degrees about its
// own x axis. The physics step stands in for the frame time, so the apparent
// spin follows the frame rate: at 36 km/h and 0.02 s it is 7.2 degrees a frame.
class Transformback_Tire : public engine::Component {
  public:
    engine::Ref<engine::MotorbikeController> bikeScript; // bound in the scene files

    void onUpdate() override;

    static void describe(engine::TypeBuilder<Transformback_Tire>& b);
};
