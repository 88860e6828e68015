// A dialog in the window worked with key events alone: the focus frame stands around the first
// button, an arrow moves it, Enter presses the focused button, and a message too long for its
// panel is drawn smaller inside it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "tests/scenarios/fixtures/TestbedComponents.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"
#include "tests/support/RunApp.h"

namespace {

using testsupport::Patch;
using testsupport::Pixel;
using testsupport::Png;

bool isFocusAmber(Pixel p) {
    return p.r > 230 && p.g > 170 && p.g < 225 && p.b < 90;
}
bool isLetter(Pixel p) {
    return p.r > 170 && p.g > 170 && p.b > 170;
}

TEST(WindowDialogTest, KeysMoveTheFocusFrameAndPressTheFocusedButton) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    testsupport::keepGlDriversLoaded();
    testbed::registerTestbedComponents(); // the scene's buttons add to a fixture counter
    const std::filesystem::path work = std::filesystem::current_path() / "window-dialog";
    const int status = testsupport::runAppIn(
        work, {"robocity", "--content", ROBOCITY_SOURCE_DIR "/tests/scenarios/content", "--mute",
               "--size", "1280x720", "--scenario",
               ROBOCITY_SOURCE_DIR "/tests/scenarios/window/dialog_keys.scenario"});
    ASSERT_EQ(status, 0) << "the scenario failed (its line is printed above)";

    // The left side of each button's frame, 5 pixels wide outside the 208x72 button.
    const Patch aroundNext{768, 492, 3, 24}, aroundRestart{532, 492, 3, 24};
    const Png first(work / "dialog-first.png");
    ASSERT_TRUE(first.isLoaded());
    EXPECT_GT(first.share(aroundNext, isFocusAmber), 0.9) << "the frame on the first button";
    EXPECT_LT(first.share(aroundRestart, isFocusAmber), 0.1);

    const Png moved(work / "dialog-moved.png");
    ASSERT_TRUE(moved.isLoaded());
    EXPECT_GT(moved.share(aroundRestart, isFocusAmber), 0.9) << "the frame moved left";
    EXPECT_LT(moved.share(aroundNext, isFocusAmber), 0.1);

    // Between the message's area and the buttons, and above it under the title: no lettering.
    const Png longer(work / "dialog-long.png");
    ASSERT_TRUE(longer.isLoaded());
    EXPECT_GT(longer.share({300, 260, 680, 150}, isLetter), 0.03) << "the message is drawn";
    EXPECT_EQ(longer.share({300, 426, 680, 38}, isLetter), 0) << "below the message's area";
    EXPECT_EQ(longer.share({300, 230, 680, 10}, isLetter), 0) << "above it";
}

} // namespace
