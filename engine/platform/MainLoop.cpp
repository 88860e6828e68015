// The windowed main loop.
#include "engine/platform/MainLoop.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/ui/Overlay.h"

namespace engine {

long long runWindowed(World& world, Window& window, const LoopDef& def) {
    long long frames = 0;
    const double tickSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const auto clockSeconds = [&] {
        return def.clockSeconds ? def.clockSeconds()
                                : static_cast<double>(SDL_GetPerformanceCounter()) * tickSeconds;
    };
    double last = clockSeconds();
    double lastFrameSeconds = 1.0 / static_cast<double>(window.refreshRate());
    int timesHidden = window.timesHidden();
    // Where the next frame may start, on the grid of the display's rate: a fixed step from the
    // last slot, not from when the frame ended, so the rate does not drift by a sleep's overshoot.
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextSlot = Clock::now();
    for (;;) {
        window.pollEvents();
        if (window.isCloseRequested() || recordings().quitRequested) break;
        if (window.isMinimized() || window.isInBackground()) {
            window.waitEvents(100);
            continue;
        }
        if (def.beforeEachFrame && !def.beforeEachFrame(world)) break;
        const WindowSize pixels = window.pixelSize();
        overlay().setScreenSize(
            {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
        const double now = clockSeconds();
        // Time spent hidden is not game time: the first frame back is as long as the last one.
        if (window.timesHidden() != timesHidden) {
            timesHidden = window.timesHidden();
            last = now - lastFrameSeconds;
            nextSlot = Clock::now();
        }
        lastFrameSeconds = now - last;
        last = now;
        world.step(def.fixedFrameSeconds > 0 ? def.fixedFrameSeconds
                                             : static_cast<float>(lastFrameSeconds));
        ++frames;
        const auto slot = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / static_cast<double>(window.refreshRate())));
        nextSlot += slot;
        const Clock::time_point done = Clock::now();
        if (done < nextSlot)
            std::this_thread::sleep_until(nextSlot);
        else if (done - nextSlot > slot)
            nextSlot = done;
        if (recordings().quitRequested) break;
    }
    return frames;
}

} // namespace engine
