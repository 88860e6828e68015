// RoboTransformControler: take-off, the end of the climb, landing and the fall after it, and the
// fly drivers' flags.
#include "game/mission/RoboTransformControler.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/kits/CarController.h"
#include "engine/kits/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/detail/FormTable.h"

using engine::arrayEntry;
using engine::JoystickAxisInfluence;
using engine::JoystickProperty;
using mission_detail::formFacts;
using mission_detail::FormFacts;

namespace {

// The facts of the form named `name`; none for a name that is no form.
const FormFacts* factsOf(std::string_view name) {
    const auto slot = mission_detail::formSlot(name);
    return slot ? &formFacts(*slot) : nullptr;
}

void setCarControllerEnabled(const engine::Ref<engine::SceneObject>& form, bool isEnabled) {
    engine::requireComponent<engine::CarController>(form).setEnabled(isEnabled);
}

} // namespace

void RoboTransformControler::onflymode(bool flybool) {
    const std::string name = current_obj->name();
    auto* body = current_obj->getComponent<engine::Rigidbody>();
    isHovering = false;
    if (flybool) {
        flymode = true;
        isLanding = false;
        pendingChange.clear();
        off_alltranslate();
        engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ClearUI();
        p_joystick->setActive(true);
        arrayEntry(flyuibtns, 0).setActive(false);
        arrayEntry(flyuibtns, 1).setActive(true);
        // A form that was falling would otherwise sink on through the climb and slide on
        // at that speed once the climb ends.
        if (body) body->setKinematic(false);
        setFormGravity(false);
        engine::requireOnTagged<SmoothFollow>(world(), "MainCamera").setEnabled(true);
        const auto slot = mission_detail::formSlot(name);
        if (!slot) return;
        const FormFacts& facts = formFacts(*slot);
        if (facts.panel) arrayEntry(playercanvas, *facts.panel).setActive(false);
        if (*slot == mission_detail::kBikeSlot) engine::logInfo("abc");
        if (facts.isControllerOffInFlight) setCarControllerEnabled(current_obj, false);
        *facts.forwardFlag = true;
        *facts.upFlag = true;
        ++pendingClimbEnds;
        callLater("off_playeruptranslate", 2.0f);
        if (facts.takeOffCamera) cameraOnForm(*slot, *facts.takeOffCamera);
        return;
    }
    // In flight the stick tilts the form (onUpdate) and nothing on the ground levels it again;
    // a form that was not flying keeps its pose (a car standing on a slope).
    if (flymode) {
        const float heading = current_obj->localEulerAngles().y;
        current_obj->setLocalEulerAngles({0, heading, 0});
        isLanding = true;
        landedAt = standingSince = time().clock;
        lastHeight = current_obj->position().y;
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
    const auto slot = mission_detail::formSlot(name);
    if (!slot) return;
    const FormFacts& facts = formFacts(*slot);
    if (facts.panel) {
        arrayEntry(playercanvas, *facts.panel).setActive(true);
        if (facts.isControllerOffInFlight) setCarControllerEnabled(current_obj, true);
        p_joystick->setActive(false);
        cameraOnForm(*slot, facts.camera);
    } else {
        setJoystickVertical(JoystickProperty::LocalTranslation, JoystickAxisInfluence::Z);
    }
}

void RoboTransformControler::followLanding() {
    if (!isLanding) return;
    const double now = time().clock;
    // With gravity on, a form that has held its height for a while stands on something: the
    // street, a roof, or a building's edge under a wing, which no single ray below the form
    // would find. Told by the height, which the body's velocity does not always follow once it
    // rests; a form that has just hit the street has sunk in and rises out over a few frames.
    const float height = current_obj->position().y;
    if (std::abs(height - lastHeight) > kRestingSpeed * time().deltaTime) standingSince = now;
    lastHeight = height;
    // Past the longest fall, from the aircraft's ceiling, a form sliding on and on is taken as
    // landed rather than never.
    if (now - standingSince < kSettleSeconds && now - landedAt < kLongestFallSeconds) return;
    isLanding = false;
    if (!pendingChange.empty()) start_transformationto_Obj(std::exchange(pendingChange, {}));
}

void RoboTransformControler::setFormGravity(bool isOn) {
    auto* body = current_obj->getComponent<engine::Rigidbody>();
    if (!body) return;
    body->setUseGravity(isOn);
    if (isOn) return;
    body->setVelocity({0, 0, 0});
}

void RoboTransformControler::off_playeruptranslate() {
    if (pendingClimbEnds > 0) --pendingClimbEnds;
    // Delayed calls are never cancelled: one left over from a take-off that has
    // since landed (every change lands first) would show the controls in the
    // middle of a change and leave the grounded form rising with the stick.
    if (!flymode || pendingClimbEnds > 0) return;
    if (const FormFacts* facts = factsOf(current_obj->name())) *facts->upFlag = false;
    p_joystick->setActive(true);
    setJoystickVertical(JoystickProperty::Translation, JoystickAxisInfluence::Y);
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ShowUI();
}

void RoboTransformControler::off_playertranslate() {
    if (const FormFacts* facts = factsOf(current_obj->name())) *facts->forwardFlag = false;
}

void RoboTransformControler::off_alltranslate() {
    for (size_t slot = 0; slot < mission_detail::kFormCount; ++slot) {
        *formFacts(slot).forwardFlag = false;
        *formFacts(slot).upFlag = false;
    }
}
