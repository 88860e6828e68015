// M2: one headless frame of "The City 1" at level index 19 in a full fight: every enemy gun
// firing as fast as its launcher allows, rounds topped up to 200 in flight over the city, and a
// traffic car blown up every tenth frame so that wrecks are always flying. The player's form is
// kept alive and the kill count at 0, so that neither dialog freezes the fight.
#include <vector>

#include "BenchReport.h"
#include "CityFlight.h"
#include "engine/core/Core.h"
#include "engine/scene/Scene.h"
#include "game/combat/DamageManager.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/WeaponLauncher.h"
#include "game/mission/startmission.h"

namespace {

constexpr int kFrameCount = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kRoundsInFlight = 200;
constexpr int kFramesPerWreck = 10;

// What the fight drives each frame: the enemy guns, the rounds, the traffic to blow up.
class Fight {
  public:
    explicit Fight(engine::World& world) : world(world) {
        for (engine::SceneObject* root : world.allRoots())
            collectGuns(*root);
        for (engine::SceneObject* car : world.findAllByTag("TrafficCar"))
            traffic.emplace_back(car);
        engine::SceneObject& controls = engine::requireByTag(world, "controls");
        destruction = &engine::requireComponent<RocketColisionChecker>(controls);
        form = engine::requireComponent<RoboTransformControler>(controls).getcurrent_objplayer();
        if (!guns.empty()) roundTemplate = guns.front()->Missile.get();
    }
    bool isArmed() const { return roundTemplate && !traffic.empty() && form.get(); }
    size_t gunCount() const { return guns.size(); }

    void frame(int index) {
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

  private:
    // The guns and the enemies carrying them, whose hit points the fight restores each frame:
    // their rounds hit one another too, and the shooters are to keep firing.
    void collectGuns(engine::SceneObject& o) {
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
    // The guns' own rounds count too: the fight holds 200 rounds of every kind in the air, the
    // others spread over the city as the guns of a whole level would spread them.
    void topUpRounds() {
        const engine::Template& round = *roundTemplate;
        engine::Random& random = engine::sharedRandom();
        int flying = world.countByTag("EnemyProjectile");
        for (; flying < kRoundsInFlight; ++flying) {
            const engine::Vec3 at{random.range(-200.0f, 200.0f), 3, random.range(-200.0f, 200.0f)};
            const engine::Quat heading = engine::Quat::fromEuler(0, random.range(0.0f, 360.0f), 0);
            world.spawn(round, at, heading);
        }
    }
    void wreckNext() {
        engine::SceneObject* car = traffic[nextCar].get();
        nextCar = (nextCar + 1) % traffic.size();
        if (!car) return;
        if (car->activeSelf())
            destruction->show_damgaecar(car);
        else
            car->setActive(true);
    }

    engine::World& world;
    struct Shooter {
        engine::Ref<DamageManager> receiver;
        int32_t fullHP;
    };
    std::vector<engine::Ref<WeaponLauncher>> guns;
    std::vector<Shooter> shooters;
    const engine::Template* roundTemplate = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> traffic;
    RocketColisionChecker* destruction = nullptr;
    engine::Ref<engine::SceneObject> form;
    size_t nextCar = 0;
};

// The city loaded and its mission started, a second into play.
bool startFight(engine::World& world, engine::SceneManager& scenes, bench::Run& run) {
    if (!bench::loadCity(world, scenes, run)) return false;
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

void runEngine(bench::Run& run) {
    bench::withGameWorld([&](engine::World& world, engine::SceneManager& scenes) {
        if (!startFight(world, scenes, run)) return;
        Fight fight(world);
        if (!fight.isArmed()) {
            run.fail("level index 19 has no enemy guns, traffic or player's form");
            return;
        }
        // Warm: the first wrecks and a full sky of rounds before the timing.
        for (int i = 0; i < 120; ++i) {
            fight.frame(i);
            world.step(kFrameSeconds);
        }
        run.time(0, kFrameCount, [&] {
            for (int i = 0; i < kFrameCount; ++i) {
                fight.frame(i);
                world.step(kFrameSeconds);
            }
        });
        run.note(engine::cat(fight.gunCount(), " enemy guns firing, ",
                             world.countByTag("EnemyProjectile"), " rounds in flight"));
        if (world.time().timeScale != 1) run.fail("a dialog froze the fight");
    });
}

const bench::Registration registration{
    {"M2", {{"fight frame", "frame", 0.03}}, runEngine, bench::runFrameBudget}};

} // namespace
