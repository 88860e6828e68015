// InputLegend: the key legend, or the gamepad's while a gamepad is connected, for the ground or
// for flight.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Every frame shows the one legend that matches the device (the pad's while a gamepad is
// connected) and whether the form flies, and hides the others. Each may be unset; without a
// flight legend the ground's shows in flight too. Two short legends stay legible where one
// with every key would have to shrink on a narrow screen.
class InputLegend : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> keysLegend;
    engine::Ref<engine::SceneObject> padLegend;
    engine::Ref<engine::SceneObject> keysFlightLegend;
    engine::Ref<engine::SceneObject> padFlightLegend;

    void onUpdate() override;

    static void describe(engine::TypeBuilder<InputLegend>& b);
};
