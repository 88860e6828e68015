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
    Uint64 last = SDL_GetPerformanceCounter();
    // Where the next frame may start, on the grid of the display's rate: a fixed step from the
    // last slot, not from when the frame ended, so the rate does not drift by a sleep's overshoot.
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextSlot = Clock::now();
    for (;;) {
        window.pollEvents();
        if (window.isCloseRequested() || recordings().quitRequested) break;
        if (window.isMinimized() || window.isInBackground()) {
            window.waitEvents(100);
            // Time spent hidden is not game time: the first frame back is an ordinary one.
            last = SDL_GetPerformanceCounter();
            nextSlot = Clock::now();
            continue;
        }
        if (def.beforeEachFrame && !def.beforeEachFrame(world)) break;
        const WindowSize pixels = window.pixelSize();
        overlay().setScreenSize(
            {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
        const Uint64 now = SDL_GetPerformanceCounter();
        const float realSeconds = static_cast<float>(static_cast<double>(now - last) * tickSeconds);
        last = now;
        world.step(def.fixedFrameSeconds > 0 ? def.fixedFrameSeconds : realSeconds);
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
