// The headless frame: the world's step, and no window for screenshots or pauses.
#include "app/FrameDriver.h"

#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace app {

// Headless there is nothing to hook into the world, so both attach and detach do nothing; a
// derived driver may override them.
void FrameDriver::attach(engine::World&) {}

void FrameDriver::detach(engine::World&) {}

void FrameDriver::runFrame(engine::World& world, float frameSeconds) {
    world.step(frameSeconds);
}

// Changes the shared input state at once, so the next world step is the first to see it.
void FrameDriver::pressKey(engine::Key key, bool isDown) {
    if (isDown)
        engine::input().keyDown(key);
    else
        engine::input().keyUp(key);
}

// The non-empty text is itself the failure signal, since an empty string would mean done. The
// arguments are ignored.
std::string FrameDriver::screenshot(const std::filesystem::path&) {
    return "screenshot needs the game window; it has no meaning with --headless";
}

std::string FrameDriver::pause(double) {
    return "pause needs the game window; it has no meaning with --headless";
}

std::string FrameDriver::finger(FingerAction, float, float) {
    return "fingers need the game window; headless, press, release and joystick work the controls";
}

std::string FrameDriver::appState(bool) {
    return "background and foreground need the game window; they have no meaning with --headless";
}

} // namespace app
