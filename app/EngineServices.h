// The engine services every world of the game runs with, in the order the frame needs them.
#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class World;
}

namespace app {

// Registers the engine's own component types (interface, physics, audio, animation, rendering).
void registerEngineComponents();

// Adds input, the interface's pointer routing, the services (ads, analytics, addresses),
// physics and audio to a world for its lifetime, makes it the running world
// (engine::runningWorld) meanwhile, and brings the process-wide input, overlay, audio and
// services back to a fresh start. Input comes first: the interface routes the pointer events
// input latched.
class EngineServices {
  public:
    struct Options {
        bool useAudioDevice = false;     // headless runs record sounds instead of playing them
        bool useDesktopServices = false; // house ads, the events file, opening addresses
        // A replay with a window open: the house ads drawn and taking input as on the desktop,
        // the analytics and the address opener only recording. Ignored with the above.
        bool hasWindow = false;
        bool isMuted = false;
        float masterVolume = 1;
        std::filesystem::path contentDir;
    };
    EngineServices(engine::World& world, const Options& options);
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;
    ~EngineServices();

  private:
    struct Systems;
    std::unique_ptr<Systems> systems;
};

} // namespace app
