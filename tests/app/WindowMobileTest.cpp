// The phone profile in the window at three screens: 1280x720, 2400x1080 and an upright 1080x2400,
// which the profile turns landscape. Each scenario starts the mission by a tap, walks the robot by
// the stick, fires by a tap, goes to the background and comes back paused, and resumes by a tap;
// the shots are landscape and show the pause dialog's panel where the game put it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/GameComponents.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"
#include "tests/support/RunApp.h"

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
    const int status = testsupport::runAppIn(
        work, {"robocity", "--content", ROBOCITY_SOURCE_DIR "/content", "--mute", "--mobile",
               "--size", screen.size, "--scenario",
               std::string(ROBOCITY_SOURCE_DIR "/tests/scenarios/window/") + screen.scenario});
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

// The window's own refusals of finger and lifecycle lines, each with the line's message.
TEST(WindowTouchTest, FingerAndLifecycleLinesThatCannotBeDoneAreRefused) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    testsupport::keepGlDriversLoaded();
    registerGameComponents();
    struct Row {
        const char* lines;
        const char* message;
    };
    const Row rows[] = {
        {"finger up\n", "no finger is down (finger down X Y puts one down)"},
        {"finger down 10 10\nfinger down 20 20\n", "a finger is down already"},
        {"tap 1280 10\n", "(1280, 10) is outside the window's 1280x720 pixels"},
        {"drag 10 10 2000 10 0.1\n", "is outside the window's 1280x720 pixels"},
        {"foreground\n", "the app is in the foreground already"},
        {"background\nbackground\n", "the app is in the background already"},
        {"background\nframes 1\n", "no frames run while the app is in the background"},
        {"background\nseconds 1\n", "no frames run while the app is in the background"},
    };
    const std::filesystem::path file = std::filesystem::current_path() / "window-refusals.scenario";
    for (const Row& row : rows) {
        std::ofstream(file) << "load \"The City 1\"\nframes 1\n" << row.lines;
        std::vector<std::string> args = {"robocity",   "--content",  ROBOCITY_SOURCE_DIR "/content",
                                         "--mute",     "--size",     "1280x720",
                                         "--scenario", file.string()};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        testing::internal::CaptureStderr();
        const int status = runApp(static_cast<int>(argv.size()), argv.data());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << row.lines;
        EXPECT_NE(said.find(row.message), std::string::npos) << row.lines << said;
    }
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
