// B6: the wait a player has from a load request to the first frame of the scene it asked for,
// headless, for each scene of the build list, beside the 60 Hz frame budget. Each switch leaves
// the scene before it in the build list (none for the first), as the front end's chain does, on
// a scene manager of its own, so the first use of the city's templates is paid as on a first
// visit.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BenchReport.h"
#include "CityFlight.h"
#include "engine/core/Core.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetNs = 1e9 / 60.0;
// The build list's scenes, in build order; the city is the last. The goals are ratios to the
// frame budget: a menu within 10 ms, the city within 30 ms.
const std::vector<std::string> kScenes = {
    "Splash",         "FirstRunNotice",      "MainMenu3",           "PlayerSelection",
    "LevelSelection", "MissionOneSelection", "MissionTwoSelection", "The City 1"};
constexpr double kMenuGoal = 0.6;
constexpr double kCityGoal = 1.8;

std::vector<bench::Figure> figures() {
    std::vector<bench::Figure> out;
    for (const std::string& name : kScenes)
        out.push_back(
            {"switch to " + name, "switch", name == "The City 1" ? kCityGoal : kMenuGoal});
    return out;
}

void runEngine(bench::Run& run) {
    for (size_t i = 0; i < kScenes.size(); ++i) {
        bench::withGameWorld([&](engine::World& world, engine::SceneManager& scenes) {
            if (scenes.buildIndexOf(kScenes[i]) != static_cast<int>(i)) {
                run.fail(engine::cat("\"", kScenes[i], "\" is not at build index ", i));
            } else if (i > 0 && !scenes.loadNow(kScenes[i - 1])) {
                run.fail(engine::cat("\"", kScenes[i - 1], "\" did not load"));
            } else {
                world.step(kFrameSeconds);
                // The request in one frame, the switch at its end, the new scene's first frame.
                run.time(i, 1, [&] {
                    scenes.load(kScenes[i]);
                    world.step(kFrameSeconds);
                    world.step(kFrameSeconds);
                });
                if (scenes.activeSceneName() != kScenes[i])
                    run.fail(
                        engine::cat("\"", kScenes[i], "\" was not on screen after its switch"));
            }
        });
    }
}

// The frame budget of a 60 Hz display, measured as one frame's wait, once per scene.
void runReference(bench::Run& run) {
    for (size_t i = 0; i < kScenes.size(); ++i) {
        run.time(i, 1, [] {
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(static_cast<long long>(kFrameBudgetNs)));
        });
    }
}

const bench::Registration registration{{"B6", figures(), runEngine, runReference}};

} // namespace
