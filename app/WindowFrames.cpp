// Replay frames in the window: events, the overlay's screen size, the world's step, its drawing.
#include "app/WindowFrames.h"

#include <algorithm>
#include <chrono>

#include "app/GameWindow.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Overlay.h"

namespace app {

namespace {
constexpr int kMinimizedWaitMilliseconds = 100;
constexpr int kPauseWaitMilliseconds = 20;
} // namespace

WindowFrames::WindowFrames(GameWindow& gameWindow) : window(gameWindow) {}

void WindowFrames::attach(engine::World& world) {
    if (isClosed) return;
    world.addSystem(window.renderer());
    isDrawing = true;
}

void WindowFrames::detach(engine::World& world) {
    if (!isDrawing) return;
    if (window.renderer().isScreenshotPending()) runFrame(world, 0);
    // runFrame may have found the window closed and taken the renderer out already.
    if (isDrawing) world.removeSystem(window.renderer());
    isDrawing = false;
}

bool WindowFrames::pollWindow() {
    engine::Window& native = window.window();
    native.pollEvents();
    while (!native.isCloseRequested() && native.isMinimized()) {
        native.waitEvents(kMinimizedWaitMilliseconds);
    }
    return !native.isCloseRequested();
}

void WindowFrames::runFrame(engine::World& world, float frameSeconds) {
    if (!isClosed && !pollWindow()) {
        // The rest of the line runs undrawn, so a long `until` does not hold a closed window
        // open; the runner stops the scenario when the line ends.
        isClosed = true;
        if (isDrawing) world.removeSystem(window.renderer());
        isDrawing = false;
    }
    if (isDrawing) {
        const engine::WindowSize pixels = window.window().pixelSize();
        engine::overlay().setScreenSize(
            {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    }
    world.step(frameSeconds);
}

std::string WindowFrames::screenshot(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    window.renderer().requestScreenshot(error ? file : absolute);
    return {};
}

std::string WindowFrames::pause(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    engine::Window& native = window.window();
    while (!isClosed && Clock::now() < end) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        native.waitEvents(static_cast<int>(std::clamp<long long>(left, 1, kPauseWaitMilliseconds)));
        isClosed = native.isCloseRequested();
    }
    return {};
}

} // namespace app
