// WeaponController: firing the selected weapon from the nozzle and switching weapons.
#include "game/mission/WeaponController.h"

#include "engine/core/Ref.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/WeaponLauncher.h"

// Turns the fire button's state and the selected index into shots. A press sets checkfire, and
// onUpdate then calls fireweapon on each update until the release; the launcher's own fire-rate
// and ammo tests decide which calls become shots. fireweapon first moves the weapon to the current
// form's nozzle, while both LaunchWeapon calls fire it from where it stands. CurrentWeapon is the
// state that firing, switching and launching share.
void WeaponController::onFirstRun() {
    checkfire = false;
}

void WeaponController::onUpdate() {
    if (checkfire) fireweapon();
}

void WeaponController::onfireweapon(bool setcheckfire) {
    checkfire = setcheckfire;
}

void WeaponController::shootEntry(int32_t index) {
    // An index out of range or an unset entry is ignored without an error. A set entry must carry
    // a WeaponLauncher.
    if (index < 0 || static_cast<size_t>(index) >= WeaponLists.size()) return;
    const ObjectRef& entry = WeaponLists[static_cast<size_t>(index)];
    if (entry) engine::requireComponent<WeaponLauncher>(entry).Shoot();
}

void WeaponController::fireweapon() {
    const ObjectRef form =
        engine::requireComponent<RoboTransformControler>(object()).getcurrent_objplayer();
    const engine::SceneObject* nozzle = form->findChild("rocketnozzle");
    if (!nozzle) throw engine::MissingReference(&form, "form's \"rocketnozzle\" child");
    engine::SceneObject& weapon =
        engine::arrayEntry(WeaponLists, static_cast<size_t>(CurrentWeapon));
    // The move comes before the shot because Shoot reads the launcher's own forward for the
    // direction, and its own position when it has no barrel exits.
    weapon.setPosition(nozzle->position());
    weapon.setEulerAngles(nozzle->eulerAngles());
    shootEntry(CurrentWeapon);
}

void WeaponController::changeweaponsystem() {
    // Steps through 0 to 3 and wraps: from 2 to 3, then 3 + 1 is 4 and gives 0.
    CurrentWeapon = CurrentWeapon + 1 == 4 ? 0 : CurrentWeapon + 1;
    const ObjectRef form =
        engine::requireComponent<RoboTransformControler>(object()).getcurrent_objplayer();
    // In the other forms only the index and the icon change.
    if (form->name() == "robo" || form->name() == "robot") {
        // Switching all models off first means the previously shown one need not be known.
        for (const ObjectRef& model : roboweaponlist)
            model->setActive(false);
        engine::arrayEntry(roboweaponlist, static_cast<size_t>(CurrentWeapon)).setActive(true);
    }
    if (CurrentWeapon < 0 || static_cast<size_t>(CurrentWeapon) >= images.size())
        throw engine::MissingReference(&images, "weapon icon");
    engine::requireComponent<engine::Image>(weaponsbuttons).sprite =
        images[static_cast<size_t>(CurrentWeapon)];
}

void WeaponController::LaunchWeapon(int32_t index) {
    CurrentWeapon = index;
    shootEntry(index);
}

void WeaponController::LaunchWeapon() {
    shootEntry(CurrentWeapon);
}

// Both LaunchWeapon overloads share one registered name; the casts pick the overload, as the bare
// name would be ambiguous.
void WeaponController::describe(engine::TypeBuilder<WeaponController>& b) {
    b.field("WeaponLists", &WeaponController::WeaponLists)
        .field("roboweaponlist", &WeaponController::roboweaponlist)
        .field("CurrentWeapon", &WeaponController::CurrentWeapon)
        .field("images", &WeaponController::images)
        .field("weaponsbuttons", &WeaponController::weaponsbuttons)
        .privateField("checkfire", &WeaponController::checkfire)
        .op("onfireweapon", &WeaponController::onfireweapon)
        .op("fireweapon", &WeaponController::fireweapon)
        .op("changeweaponsystem", &WeaponController::changeweaponsystem)
        .op("LaunchWeapon",
            static_cast<void (WeaponController::*)(int32_t)>(&WeaponController::LaunchWeapon))
        .op("LaunchWeapon",
            static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon));
}
