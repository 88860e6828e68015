// The mission benchmarks' common start: "The City 1" at level index 19 with the robot in level
// flight.
#pragma once

#include <filesystem>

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
// Loads the city into `world` (its services already wired) and flies the robot past the briefing
// and the take-off climb. False, with the run failed saying why, when that does not happen.
bool startCityFlight(engine::World& world, engine::SceneManager& scenes, Run& run);
// Every scene of the world unloaded, as the game does when it ends.
void unloadScenes(engine::World& world);

} // namespace bench
