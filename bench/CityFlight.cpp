// The mission benchmarks' common start: loading "The City 1" and flying the robot over it.
#include "CityFlight.h"

#include <chrono>
#include <vector>

#include "BenchReport.h"
#include "app/EngineServices.h"
#include "app/GameComponents.h"
#include "engine/core/Core.h"
#include "engine/scene/Scene.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/RoboTransformControler.h"

#ifndef ROBOCITY_CONTENT_DIR
// Relative fallback: without a definition from the build, the content folder is looked up from the
// working directory.
#define ROBOCITY_CONTENT_DIR "content"
#endif

namespace bench {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

// Registration comes first, so the registry already knows the game's components when it is told to
// reset statics.
void prepareCityFlight() {
    app::registerEngineComponents();
    registerGameComponents();
    engine::registry().resetStatics();
}

void withGameWorld(const std::function<void(engine::World&, engine::SceneManager&)>& body) {
    prepareCityFlight();
    const std::filesystem::path content = ROBOCITY_CONTENT_DIR;
    engine::World world;
    engine::SceneManager scenes(world, content);
    engine::setCurrentSceneManager(&scenes);
    app::EngineServices::Options options;
    options.contentDir = content;
    {
        // The inner block ends the services' life before the current scene manager is cleared and
        // before the manager and world they were used with are destroyed.
        app::EngineServices services(world, options);
        body(world, scenes);
        // Unloaded while the services still exist, so components torn down here can still reach
        // them.
        unloadScenes(world);
    }
    engine::setCurrentSceneManager(nullptr);
}

bool loadCity(engine::World& world, engine::SceneManager& scenes, Run& run) {
    // Set before the load, so that whatever reads the index while the scene loads or in its first
    // frame sees 19.
    GlobalScripts::CurrLevelIndex = 19;
    const std::filesystem::path content = ROBOCITY_CONTENT_DIR;
    if (!scenes.loadFileNow(content / "scenes" / "TheCity1.json")) {
        run.fail("The City 1 did not load");
        return false;
    }
    world.step(kFrameSeconds);
    return true;
}

bool startCityFlight(engine::World& world, engine::SceneManager& scenes, Run& run) {
    if (!loadCity(world, scenes, run)) return false;
    // With the step loadCity already ran, this makes 60 frames, one second of play, before flight
    // is requested.
    for (int i = 0; i < 59; ++i)
        world.step(kFrameSeconds);
    engine::SceneObject* controls = world.findByTag("controls");
    auto* controller = controls ? controls->getComponent<RoboTransformControler>() : nullptr;
    if (!controller) {
        run.fail("no mission controller on the object tagged controls");
        return false;
    }
    controller->onflymode(true);
    // 300 frames at 1/60 s are five seconds of game time; the flag is checked only after them.
    for (int i = 0; i < 300; ++i)
        world.step(kFrameSeconds);
    if (!RoboTransformControler::flymode) {
        run.fail("the robot is not flying");
        return false;
    }
    return true;
}

void unloadScenes(engine::World& world) {
    // Iterates over a copy, because unloading a scene changes the world's own list.
    for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world.scenes())) {
        world.unloadScene(scene.id);
    }
}

void runFrameBudget(Run& run) {
    // Waited out on the clock, not slept: a sleep overshoots by the scheduler's slack.
    run.time(0, 1, [] {
        // Adding a floating-point duration gives a floating-point end time, so 1/60 s (about 16.67
        // ms) is not cut to whole clock ticks.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(1.0 / 60.0);
        while (std::chrono::steady_clock::now() < end) {
        }
    });
}

} // namespace bench
