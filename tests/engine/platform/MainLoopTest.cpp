// The windowed main loop's game clock (real time between frames, and none of the time away) and
// the order of a frame's update, drawing and showing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"

using namespace engine;

namespace {

std::unique_ptr<Window> openSmallWindow() {
    testsupport::keepGlDriversLoaded();
    WindowDef def;
    def.title = "robocity loop test";
    def.width = 320;
    def.height = 180;
    def.multisamples = 0;
    return Window::open(def);
}

// Stands for the game's renderer: the frame before is shown when this one begins drawing, and
// this one is handed on once drawn. Notes how many frames were shown when each frame's update
// began and once its drawing began.
struct DrawingSystem : System {
    explicit DrawingSystem(Window& window) : window(window) {}
    void beforeFrame(World&) override { shownAtUpdate.push_back(window.framesPresented()); }
    void beforeOverlay(World&) override {
        window.presentFrame();
        shownAtDrawing.push_back(window.framesPresented());
    }
    void afterOverlay(World&) override { window.finishFrame(); }
    Window& window;
    std::vector<long long> shownAtUpdate, shownAtDrawing;
};

} // namespace

TEST(MainLoop, TheGameClockDoesNotJumpByTheTimeSpentInTheBackground) {
    if (!isDisplayAvailable()) GTEST_SKIP() << "no display here";
    auto window = openSmallWindow();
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

// The rasteriser draws a frame while the main thread updates the game for the next one: each frame
// is shown after the next one's update and before its drawing, once. A frame waiting when the app
// goes to the background is never shown on its return.
TEST(MainLoop, EachFrameIsShownAfterTheNextUpdateAndBeforeItsDrawing) {
    if (!isDisplayAvailable()) GTEST_SKIP() << "no display here";
    auto window = openSmallWindow();
    ASSERT_NE(window, nullptr);
    World world;
    DrawingSystem drawing(*window);
    world.addSystem(drawing);
    int frame = 0;
    LoopDef loop;
    loop.beforeEachFrame = [&](World&) {
        if (frame == 3) {
            EXPECT_TRUE(window->queueAppState(true));
            EXPECT_TRUE(window->queueAppState(false));
        }
        return frame++ < 5;
    };
    runWindowed(world, *window, loop);
    world.removeSystem(drawing);

    // The fourth frame waits when the app leaves, and is dropped: the fifth shows nothing before
    // it draws.
    EXPECT_EQ(drawing.shownAtUpdate, (std::vector<long long>{0, 0, 1, 2, 3}));
    EXPECT_EQ(drawing.shownAtDrawing, (std::vector<long long>{0, 1, 2, 3, 3}));
    window->presentFrame();
    EXPECT_EQ(window->framesPresented(), 4);
    window->presentFrame();
    EXPECT_EQ(window->framesPresented(), 4) << "a frame is shown once";
}
