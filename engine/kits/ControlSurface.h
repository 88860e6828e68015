// ControlSurface: a hinged part (an elevator, an aileron, a rudder) that follows an on-screen
// stick.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/kits/detail/StickAxis.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

template <typename T> class TypeBuilder;

// Turns about `hinge` (its own axis) by the stick's axis times maxDegrees, at most
// degreesPerSecond so the surface swings rather than jumps; back to its own pose when the stick is
// let go. A negative maxDegrees turns it the other way (the left aileron against the right).
class ControlSurface : public Component {
  public:
    std::string joystickName = "playerjoystick";
    bool followsVertical = false; // false: the stick's x; true: its y
    float maxDegrees = 20;
    float degreesPerSecond = 120;
    Vec3 hinge = Vec3::right();

    void onFirstRun() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate() override;

    static void describe(TypeBuilder<ControlSurface>& b);

  private:
    kitdetail::StickAxis stick;
    Quat rest;
    float turned = 0; // degrees from its own pose, as of the last frame
};

} // namespace engine
