// Replay frames in the window: events, the overlay's screen size, the world's step, its drawing.
#include "app/WindowFrames.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/GameWindow.h"
#include "engine/core/Log.h"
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
    drawnWorld = nullptr;
}

void WindowFrames::detach(engine::World& world) {
    drawnWorld = nullptr;
    if (!isDrawing) return;
    // A screenshot asked for before any frame was drawn is still taken: one more frame is drawn.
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
    if (isDrawing && !window.renewLostContext(world)) {
        isDrawing = false;
        isClosed = true;
    }
    world.step(frameSeconds);
    drawnWorld = isDrawing ? &world : nullptr;
    if (std::exchange(isLiftAfterFrame, false)) finger(FingerAction::Up, fingerX, fingerY);
}

void WindowFrames::pressKey(engine::Key key, bool isDown) {
    // A closed window has no queue that anyone reads; the key still reaches the game.
    if (isClosed || !window.window().queueKey(key, isDown)) FrameDriver::pressKey(key, isDown);
}

std::string WindowFrames::screenshot(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    engine::Renderer& renderer = window.renderer();
    renderer.requestScreenshot(error ? file : absolute);
    // Waiting for the next frame would save what the lines after this one do in it (the
    // controls a click hides, the button a key swaps). The renderer only reads the world, and
    // the interface's lists are still those of the frame on screen: drawing again changes nothing.
    if (drawnWorld) {
        renderer.beforeOverlay(*drawnWorld);
        renderer.afterOverlay(*drawnWorld);
    }
    return {};
}

std::string WindowFrames::finger(FingerAction action, float x, float y) {
    if (isClosed) return {};
    const engine::WindowSize pixels = window.window().pixelSize();
    if (action != FingerAction::Up &&
        (!(x >= 0) || !(y >= 0) || x >= pixels.width || y >= pixels.height))
        return engine::cat("(", x, ", ", y, ") is outside the window's ", pixels.width, "x",
                           pixels.height, " pixels");
    if (action == FingerAction::Move || action == FingerAction::Up) {
        if (!isFingerDown) return "no finger is down (finger down X Y puts one down)";
    } else if (isFingerDown) {
        return "a finger is down already (finger up lifts it)";
    }
    if (action == FingerAction::Up) {
        x = fingerX;
        y = fingerY;
    }
    const engine::FingerPhase phase = action == FingerAction::Move ? engine::FingerPhase::Move
                                      : action == FingerAction::Up ? engine::FingerPhase::Up
                                                                   : engine::FingerPhase::Down;
    if (!window.window().queueFinger(phase, x, y)) return "the window's event queue refused it";
    isFingerDown = action != FingerAction::Up;
    isLiftAfterFrame = action == FingerAction::Tap;
    fingerX = x;
    fingerY = y;
    return {};
}

std::string WindowFrames::appState(bool toBackground) {
    if (isClosed) return {};
    if (toBackground == isInBackground())
        return toBackground ? "the app is in the background already"
                            : "the app is in the foreground already";
    if (!window.window().queueAppState(toBackground)) return "the window's event queue refused it";
    if (!pollWindow()) isClosed = true;
    return {};
}

bool WindowFrames::isInBackground() const {
    return window.window().isInBackground();
}

std::string WindowFrames::pause(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    engine::Window& native = window.window();
    // The last frame is shown while the scenario waits, not only once the next one draws.
    native.presentFrame();
    while (!isClosed && Clock::now() < end) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        native.waitEvents(static_cast<int>(std::clamp<long long>(left, 1, kPauseWaitMilliseconds)));
        isClosed = native.isCloseRequested();
    }
    return {};
}

} // namespace app
