// RoboTransformControler: the rocket button, the launchers' shots, the goal check ending a mission.
#include "game/mission/RoboTransformControler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/Rocketbombing.h"
#include "game/mission/detail/FormTable.h"

void RoboTransformControler::onfire() {
    // Every form the fire button reaches carries its launcher on this child.
    engine::SceneObject* nozzle = current_obj->findChild("rocketnozzle");
    if (!nozzle) throw engine::MissingReference(&current_obj, "form's \"rocketnozzle\" child");
    engine::requireComponent<Rocketbombing>(*nozzle).onfirerocket();
    if (current_obj->name() == "robot")
        engine::requireComponent<engine::Animator>(current_obj).setTrigger("fireplay");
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
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").Dia_Success();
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
        engine::arrayEntry(playercanvas, 0).setActive(true); // the car group's panel
}
