// WeaponMount: following the nozzle, and the markers of the selected weapon only.
#include "game/mission/WeaponMount.h"

#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/WeaponController.h"
#include "game/mission/WeaponLauncher.h"

// Asks the WeaponController on "controls" whether this object is the selected weapon, then sets
// its launcher's marker flag and, if selected, copies the current form's nozzle pose onto it.
void WeaponMount::onLateUpdate() {
    engine::SceneObject& controls = engine::requireByTag(world(), "controls");
    const auto& switcher = engine::requireComponent<WeaponController>(controls);
    const auto index = static_cast<size_t>(switcher.CurrentWeapon);
    // The range is tested before the entry is read, so a bad index simply means not selected.
    const bool selected = switcher.CurrentWeapon >= 0 && index < switcher.WeaponLists.size() &&
                          switcher.WeaponLists[index].get() == &object();
    if (auto* launcher = object().getComponent<WeaponLauncher>()) {
        const engine::SceneObject* button = switcher.weaponsbuttons.get();
        // Written before the early return below, so that a weapon just switched away from loses
        // its markers.
        launcher->ShowHUD = selected && button && button->isActiveInScene() && time().timeScale > 0;
    }
    if (!selected) return;
    const auto form =
        engine::requireComponent<RoboTransformControler>(controls).getcurrent_objplayer();
    const engine::SceneObject* nozzle = form ? form->findChild("rocketnozzle") : nullptr;
    // With no form or no nozzle the weapon keeps its last pose, whereas fireweapon throws for a
    // missing nozzle.
    if (!nozzle) return;
    object().setPosition(nozzle->position());
    object().setEulerAngles(nozzle->eulerAngles());
}

void WeaponMount::describe(engine::TypeBuilder<WeaponMount>&) {}
