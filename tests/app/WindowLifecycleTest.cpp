// A GL context lost in the background, as a phone may take it: the settings' test hook sends every
// return from the background down that path (a new context, the renderer dropped and made again).
// The paused mission's shot after the return is the shot before it, and the game draws on. A small
// window: the software rasteriser's time grows with its pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"
#include "tests/support/RunApp.h"

namespace {

using testsupport::Pixel;
using testsupport::Png;

// The share of pixels where a channel differs by more than a few levels.
double differingShare(const Png& a, const Png& b) {
    long differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Pixel p = a.at(x, y), q = b.at(x, y);
            const bool differs =
                std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8;
            differing += differs ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width) * a.height);
}

TEST(WindowLifecycleTest, AContextLostInTheBackgroundIsMadeAgainAndDrawsTheSamePicture) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    testsupport::keepGlDriversLoaded();
    registerGameComponents();
    const std::filesystem::path work = std::filesystem::current_path() / "window-context-lost";
    const std::string window = ROBOCITY_SOURCE_DIR "/tests/scenarios/window/";
    const int status = testsupport::runAppIn(
        work, {"robocity", "--content", ROBOCITY_SOURCE_DIR "/content", "--mute", "--size",
               "640x360", "--settings", window + "context_lost.json", "--scenario",
               window + "context_lost.scenario"});
    ASSERT_EQ(status, 0) << "the scenario failed (its line is printed above)";

    const Png before(work / "context-before.png"), after(work / "context-after.png");
    const Png playing(work / "context-playing.png");
    ASSERT_TRUE(before.isLoaded() && after.isLoaded() && playing.isLoaded());
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_LT(differingShare(before, after), 0.005) << "the paused mission after the new context";
    // Drawn on: the street before the robot is the asphalt's dark grey, not the sky's clear colour.
    const auto isAsphalt = [](Pixel p) {
        return p.r > 30 && p.r < 80 && std::abs(p.r - p.g) < 15 && std::abs(p.b - p.r) < 20;
    };
    EXPECT_GT(playing.share({280, 220, 20, 20}, isAsphalt), 0.9) << "the street before the robot";
}

} // namespace
