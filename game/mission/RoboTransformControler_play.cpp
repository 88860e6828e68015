// RoboTransformControler: the briefing panel, the first hiding of the car panel, the per-frame
// work.
#include "game/mission/RoboTransformControler.h"

#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/kits/Joystick.h"
#include "game/mission/detail/FormTable.h"

using engine::arrayEntry;

engine::Sequence RoboTransformControler::MissionStatement() {
    missionStatement->setActive(true);
    co_await engine::waitSeconds(5);
    missionStatement->setActive(false);
    // A car-group form or the bike keeps its own controller, with no stick steering it on top,
    // and a change under way shows the stick, where the new form has one, at its end.
    const auto slot = mission_detail::formSlot(current_obj->name());
    const bool isStickForm = slot && !mission_detail::formFacts(*slot).panel;
    if (!isChanging && (flymode || isStickForm)) p_joystick->setActive(true);
}

void RoboTransformControler::offplayerrcccanvas() {
    // Whatever the scene files left showing, the car group's panel waits for a change to a car.
    arrayEntry(playercanvas, 0).setActive(false);
}

void RoboTransformControler::onUpdate() {
    // The clamp goes first so that a scene fault in the tilt below cannot let
    // the counter show more than the goal.
    if (carshitcount >= totalcarhit) carshitcount = totalcarhit;
    followLanding();
    if (isHovering) {
        const engine::Vec2 axis = engine::requireComponent<engine::Joystick>(p_joystick).axis();
        if (axis.x != 0 || axis.y != 0) {
            isHovering = false;
            setFormGravity(true);
        }
    }
    if (flymode) {
        // A joystick object without its joystick is the same scene fault as an unbound one.
        const engine::Vec2 axis = engine::requireComponent<engine::Joystick>(p_joystick).axis();
        // The stick tilts the flying form directly, no smoothing: up to 30 degrees
        // of pitch and 45 of bank; the heading belongs to the other movement.
        const float yaw = current_obj->localEulerAngles().y;
        current_obj->setLocalEulerAngles({axis.y * -30.0f, yaw, axis.x * -45.0f});
    }
}
