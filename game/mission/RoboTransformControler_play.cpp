// RoboTransformControler: the briefing panel, the first hiding of the car panel, the per-frame work.
#include "game/mission/RoboTransformControler.h"

#include "engine/core/SceneObject.h"
#include "engine/kits/Joystick.h"
#include "game/mission/detail/ArrayEntry.h"

using mission_detail::arrayEntry;

engine::Sequence RoboTransformControler::MissionStatement() {
    missionStatement->setActive(true);
    co_await engine::waitSeconds(5);
    missionStatement->setActive(false);
    p_joystick->setActive(true);
}

void RoboTransformControler::offplayerrcccanvas() {
    // Whatever the scene files left showing, the car group's panel waits for a change to a car.
    arrayEntry(playercanvas, 0).setActive(false);
}

void RoboTransformControler::onUpdate() {
    // The clamp goes first so that a scene fault in the tilt below cannot let
    // the counter show more than the goal.
    if (carshitcount >= totalcarhit) carshitcount = totalcarhit;
    if (flymode) {
        const engine::Joystick* stick = p_joystick->getComponent<engine::Joystick>();
        // A joystick object without its joystick is the same scene fault as an unbound one.
        if (!stick) throw engine::MissingReference(&p_joystick, "Joystick");
        const engine::Vec2 axis = stick->axis();
        // The stick tilts the flying form directly, no smoothing: up to 30 degrees
        // of pitch and 45 of bank; the heading belongs to the other movement.
        const float yaw = current_obj->localEulerAngles().y;
        current_obj->setLocalEulerAngles({axis.y * -30.0f, yaw, axis.x * -45.0f});
    }
}
