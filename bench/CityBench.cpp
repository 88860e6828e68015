// M1: one headless frame of "The City 1" at level index 19 with the robot flying: all five forms
// and the whole city present, every system of a game world running.
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "BenchReport.h"
#include "app/EngineServices.h"
#include "app/GameComponents.h"
#include "engine/core/Core.h"
#include "engine/scene/Scene.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/RoboTransformControler.h"

namespace {

constexpr int kFrameCount = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetNs = 1e9 / 60.0;

void runEngine(bench::Run& run) {
    app::registerEngineComponents();
    registerGameComponents();
    engine::registry().resetStatics();
    const std::filesystem::path content = ROBOCITY_CONTENT_DIR;
    engine::World world;
    engine::SceneManager scenes(world, content);
    engine::setCurrentSceneManager(&scenes);
    app::EngineServices::Options options;
    options.contentDir = content;
    {
        app::EngineServices services(world, options);
        GlobalScripts::CurrLevelIndex = 19;
        if (!scenes.loadFileNow(content / "scenes" / "TheCity1.json")) {
            run.fail("The City 1 did not load");
        } else {
            // Past the briefing and the take-off climb: the robot is in level flight.
            for (int i = 0; i < 60; ++i)
                world.step(kFrameSeconds);
            engine::SceneObject* controls = world.findByTag("controls");
            auto* controller =
                controls ? controls->getComponent<RoboTransformControler>() : nullptr;
            if (!controller) {
                run.fail("no mission controller on the object tagged controls");
            } else {
                controller->onflymode(true);
                for (int i = 0; i < 300; ++i)
                    world.step(kFrameSeconds);
                if (!RoboTransformControler::flymode) run.fail("the robot is not flying");
                run.time(0, kFrameCount, [&] {
                    for (int i = 0; i < kFrameCount; ++i)
                        world.step(kFrameSeconds);
                });
            }
        }
        for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world.scenes())) {
            world.unloadScene(scene.id);
        }
    }
    engine::setCurrentSceneManager(nullptr);
}

// The frame budget of a 60 Hz display, measured as one frame's wait.
void runReference(bench::Run& run) {
    run.time(0, 1, [] {
        std::this_thread::sleep_for(
            std::chrono::nanoseconds(static_cast<long long>(kFrameBudgetNs)));
    });
}

const bench::Registration registration{
    {"M1", {{"city frame", "frame", 0.015}}, runEngine, runReference}};

} // namespace
