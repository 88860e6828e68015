// WindowFrames: a scenario replayed in the game's window, one displayed frame per frame.
#pragma once

#include "app/FrameDriver.h"

namespace app {

class GameWindow;

// The frame time stays the scenario's fixed one, so a replay ends in the state the headless run
// does; only the pace differs (the display's, when the window waits for it).
class WindowFrames : public FrameDriver {
  public:
    // `window` must outlive the driver.
    explicit WindowFrames(GameWindow& window);

    // Adds the renderer after the engine services, so it draws this frame's interface.
    void attach(engine::World& world) override;
    void detach(engine::World& world) override;
    void runFrame(engine::World& world, float frameSeconds) override;
    // Into the window's own event queue, so the key comes in as a player's does.
    void pressKey(engine::Key key, bool isDown) override;
    // The state at the screenshot's line, as the window shows it: the last frame drawn again,
    // before the lines after it can change it. Before any frame is drawn, the next one is saved.
    std::string screenshot(const std::filesystem::path& file) override;
    // Game time stands still; the window keeps handling its events.
    std::string pause(double seconds) override;
    // The finger's events go into the window's queue in drawable pixels, so they come in scaled
    // and routed as a touch screen's do.
    std::string finger(FingerAction action, float x, float y) override;
    // The window handles the pair of events at once, since no frame runs in the background.
    std::string appState(bool toBackground) override;
    bool isInBackground() const override;
    bool isStopped() const override { return isClosed; }

  private:
    // False once the window is closed; waits out a minimised window.
    bool pollWindow();

    GameWindow& window;
    engine::World* drawnWorld = nullptr; // the world of the last frame drawn
    bool isDrawing = false;              // the renderer is in the world
    bool isClosed = false;
    bool isFingerDown = false;
    bool isLiftAfterFrame = false; // a tap's finger comes up after the next frame
    float fingerX = 0, fingerY = 0;
};

} // namespace app
