// What feeds a named input axis ("Horizontal", "Vertical", ...): two keys per direction and a
// pad axis, less an opposing pad axis where one is named (the left trigger against the right).
#pragma once

#include "engine/input/Keys.h"

namespace engine {

struct AxisBinding {
    Key negative = Key::Unknown;
    Key positive = Key::Unknown;
    Key altNegative = Key::Unknown;
    Key altPositive = Key::Unknown;
    GamepadAxis stick = GamepadAxis::LeftX;
    bool useStick = false;
    bool invertStick = false; // the pads' y grows downwards; "Vertical" wants up positive
    GamepadAxis opposingStick = GamepadAxis::LeftTrigger;
    bool useOpposingStick = false;
};

} // namespace engine
