// The windowed main loop's game clock: real time between frames, and none of the time away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"

using namespace engine;

TEST(MainLoop, TheGameClockDoesNotJumpByTheTimeSpentInTheBackground) {
    if (!isDisplayAvailable()) GTEST_SKIP() << "no display here";
    testsupport::keepGlDriversLoaded();
    WindowDef def;
    def.title = "robocity loop test";
    def.width = 320;
    def.height = 180;
    def.multisamples = 0;
    auto window = Window::open(def);
    ASSERT_NE(window, nullptr);

    // Each frame's real time, set by the clock below: ordinary frames, a slow one, and a frame
    // after ten seconds in the background (gone and back between two frames, as a phone's events
    // arrive together when the app is woken).
    constexpr double kFrame = 1.0 / 60.0;
    const double realTimes[] = {kFrame, kFrame, 0.1, kFrame, 10.0, kFrame};
    const std::vector<float> expectedSteps = {kFrame, kFrame, 0.1f, kFrame, kFrame, kFrame};
    double now = 100;
    size_t frame = 0;
    std::vector<float> steps;
    World world;
    LoopDef loop;
    loop.clockSeconds = [&] { return now; };
    loop.beforeEachFrame = [&](World& w) {
        if (frame > 0) steps.push_back(w.time().unscaledDeltaTime);
        if (frame == std::size(realTimes)) return false;
        now += realTimes[frame];
        ++frame;
        if (frame == 4) {
            EXPECT_TRUE(window->queueAppState(true));
            EXPECT_TRUE(window->queueAppState(false));
        }
        return true;
    };
    runWindowed(world, *window, loop);

    ASSERT_EQ(steps.size(), expectedSteps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], expectedSteps[i], 1e-5) << "frame " << i + 1;
}
