// StickAxis: one named on-screen stick's axis, heard from the joystick events for a component.
#pragma once

#include <string>

#include "engine/kits/JoystickEvents.h"
#include "engine/math/Vec2.h"

namespace engine::kitdetail {

// Listens while its owner is enabled (listen in onEnable, stop in onDisable and onDestroy); the
// axis reads (0, 0) once the stick is let go or the listening stops. A copy (a template's
// component copied into the scene) listens to nothing until it is told to.
class StickAxis {
  public:
    StickAxis() = default;
    StickAxis(const StickAxis&) {}
    StickAxis& operator=(const StickAxis&) = delete;

    void listen(Component& owner, const std::string& joystickName) {
        stop();
        auto follow = [this, &joystickName](const JoystickMove& m) {
            if (m.joystickName == joystickName) value = m.axis;
        };
        id = joystickEvents().subscribe({&owner, follow, follow});
    }
    void stop() {
        joystickEvents().unsubscribe(id);
        id = 0;
        value = {};
    }
    Vec2 axis() const { return value; }

  private:
    JoystickListenerId id = 0;
    Vec2 value;
};

} // namespace engine::kitdetail
