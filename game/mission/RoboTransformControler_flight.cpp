// RoboTransformControler: take-off, the end of the climb, landing, and the fly drivers' flags.
#include "game/mission/RoboTransformControler.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/kits/CarController.h"
#include "engine/kits/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/BikeflyContrloler.h"
#include "game/mission/Carflycontroler.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/Helicoptercontroler.h"
#include "game/mission/PlaneControler.h"
#include "game/mission/Roboflycontroler.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/detail/FormSlot.h"

using engine::arrayEntry;
using engine::JoystickAxisInfluence;
using engine::JoystickProperty;
using mission_detail::isCarGroup;

namespace {

// The driver flags of the form named `name`; both null for a name no driver flies.
struct DriverFlags {
    bool* forward = nullptr;
    bool* up = nullptr;
};

DriverFlags driverFlags(std::string_view name) {
    if (name == "bike")
        return {&BikeflyContrloler::bike_trans_check, &BikeflyContrloler::bike_trans_up_check};
    if (isCarGroup(name))
        return {&Carflycontroler::car_trans_check, &Carflycontroler::car_trans_up_check};
    if (name == "plane")
        return {&PlaneControler::plane_trans_check, &PlaneControler::plane_trans_up_check};
    if (name == "robot")
        return {&Roboflycontroler::car_trans_check, &Roboflycontroler::car_trans_up_check};
    if (name == "helicopter")
        return {&Helicoptercontroler::heli_trans_check, &Helicoptercontroler::heli_trans_up_check};
    return {};
}

void setCarControllerEnabled(const engine::Ref<engine::SceneObject>& form, bool isEnabled) {
    engine::requireComponent<engine::CarController>(form).setEnabled(isEnabled);
}

} // namespace

void RoboTransformControler::onflymode(bool flybool) {
    const std::string name = current_obj->name();
    auto* body = current_obj->getComponent<engine::Rigidbody>();
    if (flybool) {
        flymode = true;
        off_alltranslate();
        engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ClearUI();
        p_joystick->setActive(true);
        arrayEntry(flyuibtns, 0).setActive(false);
        arrayEntry(flyuibtns, 1).setActive(true);
        if (body) {
            body->setUseGravity(false);
            body->setKinematic(false);
        }
        engine::requireOnTagged<SmoothFollow>(world(), "MainCamera").setEnabled(true);
        const DriverFlags flags = driverFlags(name);
        if (!flags.forward) return;
        if (name == "bike") {
            arrayEntry(playercanvas, 1).setActive(false);
            engine::logInfo("abc");
        } else if (isCarGroup(name)) {
            arrayEntry(playercanvas, 0).setActive(false);
            setCarControllerEnabled(current_obj, false);
        }
        *flags.forward = true;
        *flags.up = true;
        ++pendingClimbEnds;
        callLater("off_playeruptranslate", 2.0f);
        if (name == "bike")
            cameraTo(arrayEntry(players, 2), 27, 8);
        else if (isCarGroup(name))
            cameraTo(arrayEntry(players, 1), 27, 6);
        return;
    }
    flymode = false;
    arrayEntry(flyuibtns, 0).setActive(true);
    arrayEntry(flyuibtns, 1).setActive(false);
    off_alltranslate();
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ShowUI();
    p_joystick->setActive(true);
    if (body) {
        body->setUseGravity(true);
        body->setKinematic(false);
    }
    if (name == "bike") {
        arrayEntry(playercanvas, 1).setActive(true);
        p_joystick->setActive(false);
        cameraTo(arrayEntry(players, 2), 9, 4);
    } else if (isCarGroup(name)) {
        arrayEntry(playercanvas, 0).setActive(true);
        setCarControllerEnabled(current_obj, true);
        p_joystick->setActive(false);
        cameraTo(arrayEntry(players, 1), 15.8f, 7.56f);
    } else if (name == "plane" || name == "robot" || name == "helicopter") {
        setJoystickVertical(JoystickProperty::LocalTranslation, JoystickAxisInfluence::Z);
    }
}

void RoboTransformControler::off_playeruptranslate() {
    if (pendingClimbEnds > 0) --pendingClimbEnds;
    // Delayed calls are never cancelled: one left over from a take-off that has
    // since landed (every change lands first) would show the controls in the
    // middle of a change and leave the grounded form rising with the stick.
    if (!flymode || pendingClimbEnds > 0) return;
    if (bool* up = driverFlags(current_obj->name()).up) *up = false;
    p_joystick->setActive(true);
    setJoystickVertical(JoystickProperty::Translation, JoystickAxisInfluence::Y);
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ShowUI();
}

void RoboTransformControler::off_playertranslate() {
    if (bool* forward = driverFlags(current_obj->name()).forward) *forward = false;
}

void RoboTransformControler::off_alltranslate() {
    Roboflycontroler::car_trans_check = false;
    Roboflycontroler::car_trans_up_check = false;
    Carflycontroler::car_trans_check = false;
    Carflycontroler::car_trans_up_check = false;
    BikeflyContrloler::bike_trans_check = false;
    BikeflyContrloler::bike_trans_up_check = false;
    Helicoptercontroler::heli_trans_check = false;
    Helicoptercontroler::heli_trans_up_check = false;
    PlaneControler::plane_trans_check = false;
    PlaneControler::plane_trans_up_check = false;
}
