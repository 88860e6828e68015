// R1: frames per second in a 1280x720 window on Mesa's software renderer with full shadows, of the
// showcase scene and of the full fight at level index 19 (CityFight.h), each beside the same
// window only clearing and swapping. R3: the pacing of the
// window's frame loop over 1,200 frames of flight over "The City 1": the 99th percentile beside
// the median.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/render/GlHeader.h"

#include "BenchReport.h"
#include "BenchWindow.h"
#include "CityFight.h"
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
constexpr size_t kShowcaseFigure = 0;
constexpr size_t kFightFigure = 1;
// The fight's rounds, wrecks and flashes take a few seconds to fill the view.
constexpr int kFightWarmFrames = 180;

// A few frames to warm up, then the timed ones, the last of them shown and waited for until the
// rasteriser is done (each frame shows the one before when it begins drawing). Returns
// the processor time per timed frame in milliseconds, over every thread of the process (the
// rasteriser's too): a shared machine's other work lengthens the frames on the clock far more
// than it does this.
template <typename Frame>
double timeFrames(bench::Run& run, engine::Window& window, size_t figure, const Frame& frame,
                  int warmFrames = kWarmFrames) {
    for (int f = 0; f < warmFrames; ++f)
        frame();
    const std::clock_t start = std::clock();
    run.time(figure, kTimedFrames, [&] {
        for (int f = 0; f < kTimedFrames; ++f)
            frame();
        window.presentFrame();
        glFinish();
    });
    return 1e3 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kTimedFrames;
}

void setOverlaySize(app::GameWindow& window) {
    const engine::WindowSize pixels = window.window().pixelSize();
    engine::overlay().setScreenSize(
        {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
}

void runShowcase(bench::Run& run, app::GameWindow& window) {
    app::registerEngineComponents();
    app::registerShowcaseComponents();
    bench::WindowWorld game(window);
    engine::World* world = game.world.get();
    if (!game.manager->loadNow("Showcase")) return run.fail("the Showcase scene did not load");
    setOverlaySize(window);
    const double processorMs = timeFrames(run, window.window(), kShowcaseFigure, [&] {
        window.window().pollEvents();
        world->step(kFrameSeconds);
    });
    const engine::RenderList& list = window.renderer().frame();
    run.note(engine::cat("showcase: ", list.drawnInstanceCount(), " of ", list.instanceCount(),
                         " instances drawn (", list.occludedInstanceCount(), " hidden behind ",
                         list.occluderCount(), " occluders), in ", list.batches().size(),
                         " batches, ", list.casters().size(), " shadow casters, ", processorMs,
                         " ms of processor time per frame, on ",
                         reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
}

void runFight(bench::Run& run, app::GameWindow& window) {
    bench::prepareCityFlight();
    bench::WindowWorld game(window);
    engine::World& world = *game.world;
    if (!bench::startFight(world, *game.manager, run)) return;
    bench::Fight fight(world);
    if (!fight.isArmed()) return run.fail("level index 19 has no enemy guns, traffic or form");
    setOverlaySize(window);
    int index = 0;
    const double processorMs = timeFrames(
        run, window.window(), kFightFigure,
        [&] {
            window.window().pollEvents();
            fight.frame(index++);
            world.step(kFrameSeconds);
        },
        kFightWarmFrames);
    const engine::RenderList& list = window.renderer().frame();
    run.note(engine::cat("fight: ", list.drawnInstanceCount(), " instances drawn in ",
                         list.batches().size(), " batches, ", list.particles().size(),
                         " particles, ", list.pointLights().size(), " point lights, ",
                         world.countByTag("EnemyProjectile"), " rounds in flight, ", processorMs,
                         " ms of processor time per frame"));
    if (world.time().timeScale != 1) run.fail("a dialog froze the fight");
}

void runEngine(bench::Run& run) {
    if (!engine::isDisplayAvailable()) return run.skip("no display here (R1 needs a window)");
    app::GameWindow* window = bench::benchWindow();
    if (!window) return run.fail("the window did not open");
    window->renderer().setShadowQuality(engine::ShadowQuality::Full);
    runShowcase(run, *window);
    runFight(run, *window);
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
    timeFrames(run, window->window(), kShowcaseFigure, frame);
    timeFrames(run, window->window(), kFightFigure, frame);
}

const bench::Registration registration{
    {"R1",
     {{"frames with full shadows", "frame", kGoalFramesPerSecond, true},
      {"frames in the fight", "frame", kGoalFramesPerSecond, true}},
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
