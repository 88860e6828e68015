// The mission benchmarks' common start: "The City 1" at level index 19, with the robot in level
// flight for M1; and their common reference, the frame budget.
#pragma once

#include <filesystem>
#include <functional>

namespace bench {
class Run;
}
namespace engine {
class SceneManager;
class World;
} // namespace engine

namespace bench {

// The game's components registered and its statics reset, before a world for the city is made.
void prepareCityFlight();
// Every scene of the world unloaded, as the game does when it ends.
void unloadScenes(engine::World& world);
// Runs `body` on a world of its own with the game's components registered, its statics reset and
// the engine's services wired, as the game runs; every scene is unloaded afterwards.
void withGameWorld(const std::function<void(engine::World&, engine::SceneManager&)>& body);
// Loads the city into `world` at level index 19 and runs its first frame. False, with the run
// failed saying why, when it does not load.
bool loadCity(engine::World& world, engine::SceneManager& scenes, Run& run);
// Loads the city and flies the robot past the briefing and the take-off climb. False, with the
// run failed saying why, when that does not happen.
bool startCityFlight(engine::World& world, engine::SceneManager& scenes, Run& run);
// The frame budget of a 60 Hz display, measured as one frame's wait.
void runFrameBudget(Run& run);

} // namespace bench
