// The full fight of "The City 1" at level index 19.
#include "CityFight.h"

#include "BenchReport.h"
#include "CityFlight.h"
#include "engine/scene/Scene.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/startmission.h"

namespace bench {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kRoundsInFlight = 200;
constexpr int kFramesPerWreck = 10;
} // namespace

Fight::Fight(engine::World& world) : world(world) {
    for (engine::SceneObject* root : world.allRoots())
        collectGuns(*root);
    for (engine::SceneObject* car : world.findAllByTag("TrafficCar"))
        traffic.emplace_back(car);
    engine::SceneObject& controls = engine::requireByTag(world, "controls");
    destruction = &engine::requireComponent<RocketColisionChecker>(controls);
    form = engine::requireComponent<RoboTransformControler>(controls).getcurrent_objplayer();
    if (!guns.empty()) roundTemplate = guns.front()->Missile.get();
}

void Fight::frame(int index) {
    engine::requireComponent<DamageManager>(form).HP = 3000;
    RoboTransformControler::carshitcount = 0;
    for (const Shooter& shooter : shooters) {
        if (DamageManager* receiver = shooter.receiver.get()) receiver->HP = shooter.fullHP;
    }
    for (const engine::Ref<WeaponLauncher>& gun : guns) {
        if (WeaponLauncher* launcher = gun.get(); launcher && launcher->isActiveAndEnabled())
            launcher->Shoot();
    }
    topUpRounds();
    if (index % kFramesPerWreck == 0) wreckNext();
}

// The guns and the enemies carrying them, whose hit points the fight restores each frame: their
// rounds hit one another too, and the shooters are to keep firing.
void Fight::collectGuns(engine::SceneObject& o) {
    if (!o.isActiveInScene()) return;
    // An enemy's gun: its owner is a damageable enemy (the player's weapons ride on the form).
    auto* launcher = o.getComponent<WeaponLauncher>();
    engine::SceneObject* owner = launcher ? launcher->Owner.get() : nullptr;
    auto* receiver = owner ? owner->getComponent<DamageManager>() : nullptr;
    if (receiver && !owner->compareTag("Player")) {
        guns.emplace_back(launcher);
        shooters.push_back({receiver, receiver->HP});
    }
    for (engine::SceneObject* child : o.children())
        collectGuns(*child);
}

// The guns' own rounds count too: the fight holds 200 rounds of every kind in the air, the others
// spread over the city as the guns of a whole level would spread them.
void Fight::topUpRounds() {
    const engine::Template& round = *roundTemplate;
    engine::Random& random = engine::sharedRandom();
    int flying = world.countByTag("EnemyProjectile");
    for (; flying < kRoundsInFlight; ++flying) {
        const engine::Vec3 at{random.range(-200.0f, 200.0f), 3, random.range(-200.0f, 200.0f)};
        const engine::Quat heading = engine::Quat::fromEuler(0, random.range(0.0f, 360.0f), 0);
        world.spawn(round, at, heading);
    }
}

void Fight::wreckNext() {
    engine::SceneObject* car = traffic[nextCar].get();
    nextCar = (nextCar + 1) % traffic.size();
    if (!car) return;
    if (car->activeSelf())
        destruction->show_damgaecar(car);
    else
        car->setActive(true);
}

bool startFight(engine::World& world, engine::SceneManager& scenes, Run& run) {
    if (!loadCity(world, scenes, run)) return false;
    engine::SceneObject* starter = world.findByName("MissionStart");
    auto* start = starter ? starter->getComponent<startmission>() : nullptr;
    if (!start) {
        run.fail("no startmission on MissionStart in The City 1");
        return false;
    }
    start->StartMission();
    for (int i = 0; i < 60; ++i)
        world.step(kFrameSeconds);
    return true;
}

} // namespace bench
