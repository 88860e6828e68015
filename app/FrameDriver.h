// FrameDriver: what a scenario's frames run on; this base steps the world headless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class World;
enum class Key : uint8_t;
} // namespace engine

namespace app {

// One finger, as a phone player's: a tap goes down in the next frame and up in the frame after;
// up lifts the finger where it is.
enum class FingerAction : uint8_t { Tap, Down, Move, Up };

// The runner keeps one set of commands for both modes and lets the driver decide what a
// frame is: headless, the world's own step at the fixed frame time; in the window, one
// displayed frame (WindowFrames).
class FrameDriver {
  public:
    virtual ~FrameDriver() = default;

    // Called once the engine services are in the world, and before they leave it again.
    virtual void attach(engine::World& world);
    virtual void detach(engine::World& world);
    virtual void runFrame(engine::World& world, float frameSeconds);

    // A key going down or up, seen from the next frame on. Headless it goes straight to the
    // input state; in the window it takes the path a player's key takes (WindowFrames).
    virtual void pressKey(engine::Key key, bool isDown);

    // The commands only a window has. Each returns an empty string when done, else why not.
    virtual std::string screenshot(const std::filesystem::path& file);
    virtual std::string pause(double seconds);
    // A finger at window pixel (x, y), through the window's event queue.
    virtual std::string finger(FingerAction action, float x, float y);
    // The app goes to the background (true) or comes back (false), as a phone sends it.
    virtual std::string appState(bool toBackground);
    // No frame runs while the app is in the background, as on a phone.
    virtual bool isInBackground() const { return false; }
    // True once the player closed the window: the scenario stops at the end of its line.
    virtual bool isStopped() const { return false; }
};

} // namespace app
