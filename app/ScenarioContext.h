// What a running scenario's commands work on: the world, its scenes, the store, the clock and the
// stream cursors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/FieldValues.h"
#include "app/Outcome.h"
#include "app/ScenarioParser.h"
#include "app/Selector.h"
#include "engine/input/Keys.h"

namespace engine {
class SceneManager;
class Store;
class World;
enum class Key : uint8_t;
} // namespace engine

namespace app {

class FrameDriver;

// An ordered stream read through a cursor that starts at the scenario's beginning.
struct StreamCursor {
    const std::vector<std::string>* entries = nullptr;
    size_t position = 0;

    void markEnd() { position = entries->size(); }
};

class ScenarioContext {
  public:
    // `logLines` is every debug log line written since the scenario began; it grows as frames run.
    // `frames` runs each frame: headless, or in the window.
    ScenarioContext(engine::World& world, engine::SceneManager* sceneManager, engine::Store& store,
                    const std::vector<std::string>& logLines, FrameDriver& frames);

    engine::World& world;
    engine::SceneManager* sceneManager; // null only in tests that need no scene files
    engine::Store& store;
    FrameDriver& frames;

    float frameSeconds = 1.0f / 60.0f;
    int checkCount = 0;
    StreamCursor log, analytics, ads, urls, sounds;

    void runFrame();
    // The key goes down in the next frame and up in the frame after.
    void tapKey(engine::Key key);
    // A gamepad button down now and up after the next frame (pads do not go through the window).
    void tapGamepadButton(engine::GamepadButton button);

    // A token that must be a selector: Bad when it is not one.
    Resolution resolve(const Token& token) const;
    LiteralContext literals() const;

  private:
    std::vector<engine::Key> keysToLift; // tapped keys, up after the next frame
    std::vector<engine::GamepadButton> padButtonsToLift;
};

} // namespace app
