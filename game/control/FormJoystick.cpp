// FormJoystick: the joystick's move target set to the mission controller's current form.
#include "game/control/FormJoystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "game/mission/RoboTransformControler.h"

void FormJoystick::onEnable() {
    auto* stick = object().getComponent<engine::Joystick>();
    engine::SceneObject* controls = world().findByTag("controls");
    auto* controller = controls ? controls->getComponent<RoboTransformControler>() : nullptr;
    if (!stick || !controller) return;
    // Missing until the controller's start-up: the stick then keeps its scene's target.
    if (engine::SceneObject* form = controller->getcurrent_objplayer().get())
        stick->moveTarget = form;
}

void FormJoystick::describe(engine::TypeBuilder<FormJoystick>&) {}
