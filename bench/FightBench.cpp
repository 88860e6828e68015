// M2: one headless frame of "The City 1" at level index 19 in the full fight (CityFight.h).
#include "BenchReport.h"
#include "CityFight.h"
#include "CityFlight.h"

namespace {

constexpr int kFrameCount = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void runEngine(bench::Run& run) {
    bench::withGameWorld([&](engine::World& world, engine::SceneManager& scenes) {
        if (!bench::startFight(world, scenes, run)) return;
        bench::Fight fight(world);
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
