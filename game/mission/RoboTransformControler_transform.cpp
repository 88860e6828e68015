// RoboTransformControler: requests to change form and the two transformation sequences.
#include "game/mission/RoboTransformControler.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/kits/BikeCamera.h"
#include "engine/kits/CarController.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/MinimapController.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/Tranformationplayer.h"
#include "game/mission/detail/FormTable.h"

using engine::arrayEntry;
using engine::JoystickAxisInfluence;
using engine::JoystickProperty;
using mission_detail::formFacts;
using mission_detail::FormFacts;

namespace {

constexpr std::array<std::string_view, 3> kCarModels = {"car", "truck", "leopard"};

// The transforming robot's shapes, in the order of its "source" and "vehicle" parameters.
constexpr std::array<std::string_view, 7> kFoldShapes = {"robot", "car",   "bike",   "helicopter",
                                                         "plane", "truck", "leopard"};

float foldShape(std::string_view form) {
    for (size_t i = 0; i < kFoldShapes.size(); ++i) {
        if (kFoldShapes[i] == form) return static_cast<float>(i);
    }
    return 0;
}

// Where the change's effects stand above the spot, in both sequences: the sparks they throw
// rain down over the form and their flash swells around it, just above the ground.
constexpr engine::Vec3 kEffectsAbove = {0, 8, 0};

bool isVehicle(std::string_view name) {
    return mission_detail::isCarGroup(name) || name == "bike" || name == "plane" ||
           name == "helicopter";
}

void setKinematic(engine::SceneObject& form, bool isKinematic) {
    if (auto* body = form.getComponent<engine::Rigidbody>()) body->setKinematic(isKinematic);
}

engine::CarController& carController(const engine::Ref<engine::SceneObject>& form) {
    return engine::requireComponent<engine::CarController>(form);
}

} // namespace

// Lives in a sequence's frame, which the engine may free after the component
// itself: hence a reference that reads as missing then, not a pointer.
class RoboTransformControler::ChangeHold {
  public:
    explicit ChangeHold(RoboTransformControler& controller) : owner(controller) {
        controller.isChanging = true;
    }
    ChangeHold(const ChangeHold&) = delete;
    ChangeHold& operator=(const ChangeHold&) = delete;
    ~ChangeHold() {
        if (RoboTransformControler* controller = owner.get()) controller->isChanging = false;
    }

  private:
    engine::Ref<RoboTransformControler> owner;
};

void RoboTransformControler::start_transformationto_Obj(const std::string& setobj) {
    // A name that is no form would leave the player with nothing to control:
    // the robot hidden and no slot shown at the end of the change.
    if (!mission_detail::formSlot(setobj)) {
        engine::logError(engine::cat("RoboTransformControler: no form named \"", setobj, "\""));
        return;
    }
    // The controls are hidden during a change; a request that reaches us anyway
    // (a button outside them) must not start a second sequence over the first.
    if (isChanging) return;
    const int32_t level = GlobalScripts::CurrLevelIndex;
    if ((setobj == "plane" || setobj == "helicopter") && level >= 0 && level <= 4) {
        UnlockHeliplane_text->setActive(true);
        callLater("off_heliplanetext", 2.0f);
        return;
    }
    const std::string current = current_obj->name();
    pendingChange.clear();
    if (shownFormName() == setobj) return;
    if (flymode) onflymode(false);
    // Landing lets the form fall; the fold starts once it stands, not in the air.
    if (isLanding) {
        pendingChange = setobj;
        return;
    }
    if (current == "robot") {
        onflymode(false);
        engine::logInfo(engine::cat("next", setobj, "curr", current));
        callLater("playtransformsound", 2.0f);
        callLater("playtransformsound", 5.0f);
        callLater("playtransformsound", 6.0f);
        transform_robotoobj(setobj);
    } else if (isVehicle(current)) {
        onflymode(false);
        engine::logInfo(engine::cat("next", setobj, "curr", current));
        callLater("playtransformsound", 2.0f);
        transform_objto_obj(setobj);
    }
}

void RoboTransformControler::transform_robotoobj(const std::string& setobj) {
    const auto slot = mission_detail::formSlot(setobj);
    if (!slot || *slot == mission_detail::kRobotSlot) {
        engine::logError(
            engine::cat("RoboTransformControler: the robot cannot turn into \"", setobj, "\""));
        return;
    }
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ClearUI();
    resetpositon = current_obj->position();
    resetrotation = current_obj->eulerAngles();
    p_joystick->setActive(false);
    arrayEntry(players, mission_detail::kRobotSlot).setActive(false);
    showFoldingRobot("robot", setobj);
    if (*slot == mission_detail::kCarSlot) engine::logInfo("hello");
    // The bike's panel shows from the start of its change; the others' at its end.
    if (*slot == mission_detail::kBikeSlot) arrayEntry(playercanvas, 1).setActive(true);
    current_obj = &arrayEntry(players, *slot);
    current_obj->setPosition(resetpositon);
    current_obj->setActive(false);
    current_obj->setEulerAngles(resetrotation);
    cameraTo(arrayEntry(playercams, 1), 13, 4);
    startSequence(starttransformation(setobj), "starttransformation");
}

engine::Sequence RoboTransformControler::starttransformation(std::string setobj) {
    const ChangeHold hold(*this);
    co_await engine::waitSeconds(0);
    engine::requireComponent<Tranformationplayer>(Animrobot).play_transformation();
    co_await engine::waitSeconds(1);
    showEffects(kEffectsAbove, true);
    co_await engine::waitSeconds(1.5f);
    // Looked up again: the robot may have gone in the 2.5 s, and a pointer kept across the
    // waits would then dangle.
    engine::requireComponent<Tranformationplayer>(Animrobot).off_transformation();
    Animrobot->setActive(false);
    showEffects({}, false);
    const size_t slot = *mission_detail::formSlot(setobj);
    cameraOnForm(slot, formFacts(slot).cameraAfterRobot);
    showForm(setobj);
    finishChange();
}

void RoboTransformControler::transform_objto_obj(const std::string& setobj) {
    if (!mission_detail::formSlot(setobj)) {
        engine::logError(engine::cat("RoboTransformControler: no form named \"", setobj, "\""));
        return;
    }
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ClearUI();
    resetpositon = current_obj->position();
    resetrotation = current_obj->eulerAngles();
    arrayEntry(players, mission_detail::kRobotSlot).setPosition(resetpositon);
    p_joystick->setActive(false);
    // The old form freezes where it stood, and the robot folded into its shape takes its place
    // there to unfold before the player's eyes.
    setKinematic(*current_obj, true);
    showFoldingRobot(shownFormName(), setobj);
    current_obj->setActive(false);
    for (const ObjectRef& panel : playercanvas)
        panel->setActive(false);
    engine::requireOnTagged<SmoothFollow>(world(), "MainCamera").setEnabled(true);
    engine::requireOnTagged<engine::BikeCamera>(world(), "MainCamera").setEnabled(false);
    cameraTo(arrayEntry(playercams, 1), 13, 4);
    startSequence(starttransformation2(setobj), "starttransformation2");
}

engine::Sequence RoboTransformControler::starttransformation2(std::string setobj) {
    const ChangeHold hold(*this);
    engine::logInfo(setobj);
    engine::requireComponent<Tranformationplayer>(Animrobot).play_transformation();
    co_await engine::waitSeconds(2);
    showEffects(kEffectsAbove, true);
    co_await engine::waitSeconds(1.5f);
    engine::requireComponent<Tranformationplayer>(Animrobot).off_transformation();
    Animrobot->setActive(false);
    showEffects({}, false);
    current_obj->setActive(false);
    const size_t slot = *mission_detail::formSlot(setobj);
    const FormFacts& facts = formFacts(slot);
    current_obj = &arrayEntry(players, slot);
    if (slot == mission_detail::kBikeSlot) engine::logInfo(current_obj->name());
    cameraOnForm(slot, facts.camera);
    if (facts.stickSpeed > 0) joystick().setSpeed(engine::JoystickAxis::Vertical, facts.stickSpeed);
    showForm(setobj);
    current_obj->setEulerAngles(resetrotation);
    finishChange();
}

void RoboTransformControler::playtransformsound() {
    audio->playOnce(transformsound);
}

engine::Joystick& RoboTransformControler::joystick() const {
    // A joystick object without its joystick is the same scene fault as an unbound one.
    return engine::requireComponent<engine::Joystick>(p_joystick);
}

void RoboTransformControler::setJoystickVertical(JoystickProperty property,
                                                 JoystickAxisInfluence along) {
    engine::Joystick& stick = joystick();
    stick.setProperty(engine::JoystickAxis::Vertical, property);
    stick.setAxisInfluence(engine::JoystickAxis::Vertical, along);
}

void RoboTransformControler::cameraTo(engine::SceneObject& target, float distance, float height) {
    engine::requireOnTagged<SmoothFollow>(world(), "MainCamera")
        .CameraSwitch(&target, distance, height);
}

void RoboTransformControler::cameraOnForm(size_t slot, mission_detail::CameraView view) {
    engine::SceneObject& target = formFacts(slot).isCameraOnRobotTarget
                                      ? arrayEntry(playercams, mission_detail::kRobotSlot)
                                      : arrayEntry(players, slot);
    cameraTo(target, view.distance, view.height);
}

void RoboTransformControler::showForm(std::string_view setobj) {
    const FormFacts& facts = formFacts(*mission_detail::formSlot(setobj));
    current_obj->setPosition(resetpositon + facts.appearOffset);
    if (mission_detail::isCarGroup(setobj)) showCarModel(setobj);
    current_obj->setActive(true);
    if (facts.isHeldAloft) {
        setFormGravity(false);
        isHovering = true;
    }
    if (facts.panel) {
        arrayEntry(playercanvas, *facts.panel).setActive(true);
        carController(current_obj).canControl = true;
    } else {
        p_joystick->setActive(true);
        setJoystickVertical(JoystickProperty::LocalTranslation, JoystickAxisInfluence::Z);
    }
}

void RoboTransformControler::showFoldingRobot(std::string_view from, std::string_view to) {
    Animrobot->setActive(true);
    Animrobot->setPosition(resetpositon);
    // Turned the way the form it replaces faces, level even when an aircraft was banking:
    // the new form appears with that heading too.
    Animrobot->setEulerAngles({0, resetrotation.y, 0});
    auto& fold = engine::requireComponent<engine::Animator>(Animrobot);
    fold.setFloat("source", foldShape(from));
    fold.setFloat("vehicle", foldShape(to));
}

void RoboTransformControler::showEffects(engine::Vec3 offset, bool isShown) {
    for (const ObjectRef& effect : transformeffects) {
        if (isShown) effect->setPosition(resetpositon + offset);
        effect->setActive(isShown);
    }
}

std::string_view RoboTransformControler::shownFormName() const {
    // The car group's object keeps one name whichever vehicle it shows: compared by that
    // name, car from truck would do nothing and truck from truck would run a change.
    if (mission_detail::isCarGroup(current_obj->name())) {
        for (std::string_view model : kCarModels) {
            const engine::SceneObject* child = current_obj->findChild(engine::cat(model, "Model"));
            if (child && child->activeSelf()) return model;
        }
    }
    return current_obj->name();
}

void RoboTransformControler::showCarModel(std::string_view setobj) {
    // The car group is one object: the player still sees the vehicle asked for.
    // Model groups the object does not have are simply not there to switch.
    for (std::string_view model : kCarModels) {
        const std::string childName = engine::cat(model, "Model");
        if (engine::SceneObject* child = current_obj->findChild(childName))
            child->setActive(model == setobj);
    }
}

void RoboTransformControler::finishChange() {
    setKinematic(*current_obj, false);
    engine::requireComponent<engine::MinimapController>(Mapplayer).setPlayer(current_obj.get());
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ShowUI();
}
