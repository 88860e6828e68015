// Rotor: a rotor or a propeller that spins up with the power the player's stick asks for.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/kits/detail/StickAxis.h"
#include "engine/math/Quat.h"

namespace engine {

template <typename T> class TypeBuilder;

// Turns about its own X. The power is how far the stick named joystickName is pushed (the
// length of its axis, 0..1): the rotor spins at idleDegreesPerSecond with the stick let go and at
// fullDegreesPerSecond with it pushed all the way, changing speed by at most
// spinUpDegreesPerSecond each second, as an engine winds up and down.
class Rotor : public Component {
  public:
    std::string joystickName = "playerjoystick";
    float idleDegreesPerSecond = 360;
    float fullDegreesPerSecond = 1440;
    float spinUpDegreesPerSecond = 1440;

    void onFirstRun() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate() override;

    static void describe(TypeBuilder<Rotor>& b);

  private:
    kitdetail::StickAxis stick;
    Quat rest;
    float spin = 0;   // degrees per second now
    float turned = 0; // degrees, 0..360
};

} // namespace engine
