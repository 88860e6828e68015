// R1: frames per second of the showcase scene with full shadows in a 1280x720 window on Mesa's
// software renderer, beside the same window only clearing and swapping. R3: the pacing of the
// window's frame loop over 1,200 frames of flight over "The City 1": the 99th percentile beside
// the median.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/GlHeader.h"

#include "BenchReport.h"
#include "BenchWindow.h"
#include "CityFlight.h"
#include "app/EngineServices.h"
#include "app/GameWindow.h"
#include "app/ShowcaseButton.h"
#include "engine/core/Core.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Overlay.h"

#ifndef ROBOCITY_CONTENT_DIR
#define ROBOCITY_CONTENT_DIR "content"
#endif

namespace {

constexpr int kWarmFrames = 5;
constexpr int kTimedFrames = 40;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kGoalFramesPerSecond = 60;

// A few frames to warm up, then the timed ones, waited for until the rasteriser is done.
template <typename Frame> void timeFrames(bench::Run& run, const Frame& frame) {
    for (int f = 0; f < kWarmFrames; ++f)
        frame();
    run.time(0, kTimedFrames, [&] {
        for (int f = 0; f < kTimedFrames; ++f)
            frame();
        glFinish();
    });
}

void runEngine(bench::Run& run) {
    if (!engine::isDisplayAvailable()) return run.skip("no display here (R1 needs a window)");
    app::GameWindow* window = bench::benchWindow();
    if (!window) return run.fail("the window did not open");
    app::registerEngineComponents();
    app::registerShowcaseComponents();
    window->renderer().setShadowQuality(engine::ShadowQuality::Full);

    bench::WindowWorld game(*window);
    engine::World* world = game.world.get();
    if (!game.manager->loadNow("Showcase")) {
        run.fail("the Showcase scene did not load");
    } else {
        const engine::WindowSize pixels = window->window().pixelSize();
        engine::overlay().setScreenSize(
            {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
        const auto frame = [&] {
            window->window().pollEvents();
            world->step(kFrameSeconds);
        };
        timeFrames(run, frame);
        const engine::RenderList& list = window->renderer().frame();
        run.note("showcase: " + std::to_string(list.drawnInstanceCount()) + " of " +
                 std::to_string(list.instanceCount()) + " instances drawn (" +
                 std::to_string(list.occludedInstanceCount()) + " hidden behind " +
                 std::to_string(list.occluderCount()) + " occluders), in " +
                 std::to_string(list.batches().size()) + " batches, " +
                 std::to_string(list.casters().size()) + " shadow casters, on " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
}

void runReference(bench::Run& run) {
    app::GameWindow* window = bench::benchWindow();
    if (!window) return run.fail("the window did not open");
    const engine::WindowSize pixels = window->window().pixelSize();
    const auto frame = [&] {
        window->window().pollEvents();
        glViewport(0, 0, pixels.width, pixels.height);
        glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->window().swap();
    };
    timeFrames(run, frame);
}

const bench::Registration registration{
    {"R1",
     {{"frames with full shadows", "frame", kGoalFramesPerSecond, true}},
     runEngine,
     runReference}};

constexpr int kPacedFrames = 1200;
constexpr double kPacingGoal = 1.5;

// Seconds from the start of each frame of the window's loop to the next, over the city flight.
std::vector<double> flightFrameTimes(bench::Run& run) {
    std::vector<double> frameSeconds;
    if (!engine::isDisplayAvailable()) {
        run.skip("no display here (R3 needs a window)");
        return frameSeconds;
    }
    app::GameWindow* window = bench::benchWindow();
    if (!window) {
        run.fail("the window did not open");
        return frameSeconds;
    }
    bench::prepareCityFlight();
    bench::WindowWorld game(*window);
    if (bench::startCityFlight(*game.world, *game.manager, run)) {
        frameSeconds.reserve(kPacedFrames);
        std::chrono::steady_clock::time_point previous;
        int calls = 0;
        engine::LoopDef loop;
        loop.beforeEachFrame = [&](engine::World&) {
            const auto now = std::chrono::steady_clock::now();
            if (calls++ > 0)
                frameSeconds.push_back(std::chrono::duration<double>(now - previous).count());
            previous = now;
            return calls <= kPacedFrames;
        };
        engine::runWindowed(*game.world, window->window(), loop);
    }
    return frameSeconds;
}

// The frame time that `fraction` of the frames take at most.
double percentile(std::vector<double> frameSeconds, double fraction) {
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const auto rank =
        static_cast<size_t>(std::ceil(fraction * static_cast<double>(frameSeconds.size())));
    return frameSeconds[std::clamp<size_t>(rank, 1, frameSeconds.size()) - 1];
}

// Both sides fly the same 1,200 frames; one reports their 99th percentile, the other their median.
void runPacedFlight(bench::Run& run, double fraction) {
    const std::vector<double> frameSeconds = flightFrameTimes(run);
    if (frameSeconds.size() != kPacedFrames) {
        if (!run.skipped())
            run.fail(engine::cat(frameSeconds.size(), " frames flown, expected ", kPacedFrames));
        return;
    }
    run.record(0, percentile(frameSeconds, fraction) * 1e9, 1);
    run.note(engine::cat(fraction == 0.5 ? "median" : "99th percentile", " of ", kPacedFrames,
                         " frames: ", percentile(frameSeconds, fraction) * 1e3, " ms (slowest ",
                         percentile(frameSeconds, 1.0) * 1e3, " ms) at ",
                         bench::benchWindow()->window().refreshRate(), " frames per second"));
}

void runPacingEngine(bench::Run& run) {
    runPacedFlight(run, 0.99);
}
void runPacingReference(bench::Run& run) {
    runPacedFlight(run, 0.5);
}

// One timed repetition: each side flies for 20 s of paced frames.
const bench::Registration pacing{
    {"R3", {{"frame pacing", "frame", kPacingGoal}}, runPacingEngine, runPacingReference, 1}};

} // namespace
