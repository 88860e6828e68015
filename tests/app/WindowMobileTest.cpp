// The phone profile in the window at three screens: 1280x720, 2400x1080 and an upright 1080x2400,
// which the profile turns landscape. Each scenario starts the mission by a tap, walks the robot by
// the stick, fires by a tap, goes to the background and comes back paused, and resumes by a tap;
// the shots are landscape and show the pause dialog's panel where the game put it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/GameComponents.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"

namespace {

using testsupport::Pixel;
using testsupport::Png;

struct Screen {
    const char* size;     // as --size gives it
    const char* scenario; // in tests/scenarios/window
    int width, height;    // of the shots: landscape
};

class WindowMobileTest : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowMobileTest, TapsStickBackgroundAndResumeOnAPhoneScreen) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    testsupport::keepGlDriversLoaded();
    registerGameComponents();
    const Screen& screen = GetParam();
    const std::filesystem::path work =
        std::filesystem::current_path() / (std::string("window-mobile-") + screen.size);
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    std::vector<std::string> args = {"robocity",
                                     "--content",
                                     ROBOCITY_SOURCE_DIR "/content",
                                     "--mute",
                                     "--mobile",
                                     "--size",
                                     screen.size,
                                     "--scenario",
                                     std::string(ROBOCITY_SOURCE_DIR "/tests/scenarios/window/") +
                                         screen.scenario};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    const int status = runApp(static_cast<int>(argv.size()), argv.data());
    std::filesystem::current_path(previous);
    ASSERT_EQ(status, 0) << "the scenario failed (its line is printed above)";

    const std::string prefix =
        std::string("mobile-") + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const Png paused(work / (prefix + "-paused.png"));
    ASSERT_TRUE(paused.isLoaded());
    EXPECT_EQ(paused.width, screen.width);
    EXPECT_EQ(paused.height, screen.height);
    // Inside the centred panel, left of its message: the panel's dark blue, at every scale.
    const auto isPanel = [](Pixel p) { return p.b > p.r + 20 && p.b < 90 && p.r < 40; };
    const int cx = screen.width / 2, cy = screen.height / 2;
    const int unit = screen.height / 72; // a tenth of the 720-point layout's 10 points
    EXPECT_GT(paused.share({cx - 30 * unit, cy - 12 * unit, 3 * unit, 3 * unit}, isPanel), 0.9)
        << "the pause dialog's panel";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowMobileTest,
    ::testing::Values(Screen{"1280x720", "mobile_1280x720.scenario", 1280, 720},
                      Screen{"2400x1080", "mobile_2400x1080.scenario", 2400, 1080},
                      Screen{"1080x2400", "mobile_2400x1080.scenario", 2400, 1080}),
    [](const ::testing::TestParamInfo<Screen>& param) {
        return std::string("Size") + param.param.size;
    });

} // namespace
