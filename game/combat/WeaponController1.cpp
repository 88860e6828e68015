// WeaponController1: scheduling the shots and firing the current weapon.
#include "game/combat/WeaponController1.h"

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vec3.h"
#include "game/mission/WeaponLauncher.h"

// Fires the current weapon one second after a target is found near. onUpdate schedules the call by
// the name that describe registers, and that call runs through LaunchWeapon to the launcher's
// Shoot. There is no break, so two near targets schedule two calls in one frame.
void WeaponController1::onUpdate() {
    const engine::Vec3 at = object().position();
    for (size_t i = 0; i < 3; ++i) {
        const engine::SceneObject& watched = engine::arrayEntry(target, i);
        if (!(engine::distance(at, watched.position()) < 50) || !watched.isActiveInScene())
            continue;
        if (i == 2) engine::logInfo("shoooot");
        callLater("Weapon", 1);
    }
}

void WeaponController1::Weapon() {
    LaunchWeapon();
}

void WeaponController1::LaunchWeapon() {
    // Checked when the delayed call runs, so a weapon switched during that second is the one
    // fired. With two entries, 0 and 1 pass, while -1 and 2 return.
    if (CurrentWeapon < 0 || static_cast<size_t>(CurrentWeapon) >= WeaponLists.size()) return;
    const engine::Ref<engine::SceneObject>& entry = WeaponLists[static_cast<size_t>(CurrentWeapon)];
    if (entry) engine::requireComponent<WeaponLauncher>(entry).Shoot();
}

void WeaponController1::describe(engine::TypeBuilder<WeaponController1>& b) {
    b.field("WeaponLists", &WeaponController1::WeaponLists)
        .field("CurrentWeapon", &WeaponController1::CurrentWeapon)
        .field("target", &WeaponController1::target)
        .op("Weapon", &WeaponController1::Weapon)
        .op("LaunchWeapon", &WeaponController1::LaunchWeapon);
}
