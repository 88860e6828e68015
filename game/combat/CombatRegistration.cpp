// The combat module's registration.
#include "game/combat/CombatRegistration.h"

#include "engine/core/TypeBuilder.h"
#include "game/combat/Bullet.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DamageManager1.h"
#include "game/combat/DummyController.h"
#include "game/combat/EnemyShoot1.h"
#include "game/combat/EnemyShoot2.h"
#include "game/combat/PlayerHealth.h"
#include "game/combat/PlayerHitPoints.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/combat/SceneController.h"
#include "game/combat/ShooterHealth.h"
#include "game/combat/Spawner.h"
#include "game/combat/WeaponController1.h"
#include "game/mission/MissionRegistration.h"

// Adds the combat component types to the engine's registry, each under a string name and with the
// static describe function that lists its fields and operations. The mission's types are
// registered first because combat types build on them: DamageManager, for one, describes
// DamageReceiver as its base.
void registerCombatComponents() {
    // The receivers implement the mission's DamageReceiver, and the shooters fire its launchers.
    registerMissionComponents();
    auto& types = engine::registry();
    // The name is a separate string, so renaming a class does not change the name it is registered
    // under. A new component needs its own line here, with a describe that takes a TypeBuilder of
    // its type.
    types.add<RocketColisionChecker>("RocketColisionChecker", &RocketColisionChecker::describe);
    types.add<DamageManager>("DamageManager", &DamageManager::describe);
    types.add<DamageManager1>("DamageManager1", &DamageManager1::describe);
    types.add<EnemyShoot1>("EnemyShoot1", &EnemyShoot1::describe);
    types.add<EnemyShoot2>("EnemyShoot2", &EnemyShoot2::describe);
    types.add<WeaponController1>("WeaponController1", &WeaponController1::describe);
    types.add<ShooterHealth>("ShooterHealth", &ShooterHealth::describe);
    types.add<Bullet>("Bullet", &Bullet::describe);
    types.add<PlayerHealth>("PlayerHealth", &PlayerHealth::describe);
    types.add<Spawner>("Spawner", &Spawner::describe);
    types.add<PlayerHitPoints>("PlayerHitPoints", &PlayerHitPoints::describe);
    types.add<SceneController>("SceneController", &SceneController::describe);
    types.add<DummyController>("DummyController", &DummyController::describe);
}
