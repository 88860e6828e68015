// RoboTransformControler: the rocket button, the launchers' shots, the goal check ending a mission.
#include "game/mission/RoboTransformControler.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/Rocketbombing.h"
#include "game/mission/detail/ArrayEntry.h"
#include "game/mission/detail/FormSlot.h"
#include "game/mission/detail/MainCamera.h"
#include "game/mission/detail/SceneLookup.h"

void RoboTransformControler::onfire() {
    // Every form the fire button reaches carries its launcher on this child.
    mission_detail::componentOn<Rocketbombing>(current_obj->findChild("rocketnozzle"),
                                               engine::cat(current_obj->name(), "/rocketnozzle"))
        .onfirerocket();
    if (current_obj->name() == "robot")
        mission_detail::componentOn<engine::Animator>(current_obj.get(), "robot")
            .setTrigger("fireplay");
    callLater("updatecarhittext", 6.0f);
}

void RoboTransformControler::onfirewithweaponsystem() {
    callLater("updatecarhittext", 6.0f);
}

void RoboTransformControler::updatecarhittext() {
    // Checks pile up, one per shot, and each one after the goal calls the
    // success dialog again: the dialog shows and records progress only once.
    TotalCarstext->text = engine::cat(carshitcount, "/", totalcarhit);
    if (carshitcount < totalcarhit) return;
    mission_detail::onMainCamera<GameDialogs>(world()).Dia_Success();
    switch (GlobalScripts::CurrLevelIndex) {
    case 0:
        completed->text = "Congrats you have unlocked an armored snake enjoy next level.";
        break;
    case 1:
        completed->text = "Congrats you have unlocked an advanced armored Car enjoy at next level.";
        break;
    case 2:
    case 3:
    case 4:
        completed->text = "Congratulations";
        break;
    default:
        break;
    }
}

void RoboTransformControler::showDrivingPanel() {
    const engine::SceneObject& form = *current_obj;
    // Mid-change the panel belongs to the sequence, which shows it at its end.
    if (isChanging || flymode || !form.isActiveInScene()) return;
    if (mission_detail::isCarGroup(form.name()))
        mission_detail::arrayEntry(playercanvas, 0).setActive(true); // the car group's panel
}
