// FormJoystick: points the on-screen joystick on its own object at the form the player controls.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
} // namespace engine

// The joystick kit moves the transform its scene settings name, and a scene file
// can only name one form; the player steers whichever form is current. The
// mission controller hides the sticks (deactivates them, or hides the controls
// that hold them) before every change of form and shows them again once the new
// form is current, and take-off and landing show them too: so the stick takes
// the current form each time it comes on. A scene without the mission
// controller keeps the target its file gives.
class FormJoystick : public engine::Component {
  public:
    void onEnable() override;

    static void describe(engine::TypeBuilder<FormJoystick>& b);
};
