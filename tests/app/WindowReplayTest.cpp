// The windowed replay on the GL and the GLES context: the showcase scenario's screenshot is the
// window's size and shows the sky, a building and the HUD label where they stand. The City 1
// played with key events alone, in the window, shows each form with the controls that drive it,
// and a fight won by keys shows the hit points falling and a rocket's explosion; the front end's
// chain played with keys alone shows its screens; each of the player's weapons fires in the city
// with its icon up.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"
#include "tests/support/RunApp.h"

namespace {

using testsupport::Patch;
using testsupport::Pixel;
using testsupport::Png;

// Runs a scenario of tests/scenarios/window in the window from a fresh folder named `folder`
// (its screenshots land there); the folder, or empty when the scenario failed.
std::filesystem::path replayInWindow(const std::string& scenario, const std::string& folder,
                                     bool isEs) {
    testsupport::keepGlDriversLoaded();
    registerGameComponents(); // as the robocity program does before it runs
    // The scenario names its screenshots relative to the working folder, as a player's would.
    const std::filesystem::path work = std::filesystem::current_path() / folder;
    std::vector<std::string> args = {
        "robocity", "--content",  ROBOCITY_SOURCE_DIR "/content",
        "--mute",   "--scenario", ROBOCITY_SOURCE_DIR "/tests/scenarios/window/" + scenario};
    if (isEs) args.push_back("--gles");
    return testsupport::runAppIn(work, args) == 0 ? work : std::filesystem::path();
}

bool isOrange(Pixel p) {
    return p.r > 200 && p.g > 110 && p.g < 170 && p.b < 80;
}
bool isButtonBlue(Pixel p) {
    return p.b > 190 && p.r < 70 && p.g > 90 && p.g < 130;
}
bool isGasGreen(Pixel p) {
    return p.g > 150 && p.r < 80 && p.b < 110;
}
bool isWhite(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

class WindowReplayTest : public ::testing::TestWithParam<bool> {};

TEST_P(WindowReplayTest, ShowcaseScreenshotShowsSkyBuildingAndHud) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const bool isEs = GetParam();
    const std::filesystem::path work =
        replayInWindow("showcase.scenario", isEs ? "window-replay-gles" : "window-replay-gl", isEs);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";

    const Png png(work / "showcase.png");
    ASSERT_TRUE(png.isLoaded());
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);

    // Above the avenue, between the towers.
    const double sky =
        png.share({650, 6, 24, 10}, [](Pixel p) { return p.b > 200 && p.b > p.r + 60; });
    EXPECT_GT(sky, 0.9) << "sky";
    // The coral landmark at the front left of the street.
    const double wall =
        png.share({260, 380, 60, 60}, [](Pixel p) { return p.r > p.g + 25 && p.r > p.b + 25; });
    EXPECT_GT(wall, 0.6) << "landmark wall";
    // The HUD label: a dark blue panel right of its subtitle, white lettering of its title.
    const double panel =
        png.share({410, 32, 60, 20}, [](Pixel p) { return p.r < 80 && p.b > p.r + 15; });
    EXPECT_GT(panel, 0.9) << "label panel";
    const double lettering =
        png.share({44, 40, 200, 36}, [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(lettering, 0.15) << "title lettering";
}

// Shots on the ground, in flight and after landing, each just before a click that hides or swaps
// the controls: each shows the controls of its own moment; paused, the minimap is dimmed too.
TEST_P(WindowReplayTest, EachScreenshotShowsTheHudOfItsOwnLine) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const bool isEs = GetParam();
    const std::filesystem::path work =
        replayInWindow("hud_shots.scenario", isEs ? "window-hud-gles" : "window-hud-gl", isEs);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";
    const Patch robotButton{298, 640, 8, 10}, takeOffOrLand{1010, 500, 40, 50};
    const Patch altitudeKnob{1184, 410, 24, 24};
    struct Shot {
        const char* file;
        bool isFlying;
    };
    for (const Shot shot : {Shot{"hud-ground.png", false}, Shot{"hud-flying.png", true},
                            Shot{"hud-landed.png", false}}) {
        SCOPED_TRACE(shot.file);
        const Png png(work / shot.file);
        ASSERT_TRUE(png.isLoaded());
        EXPECT_GT(png.share(robotButton, isButtonBlue), 0.9) << "transformation buttons";
        EXPECT_GT(png.share(takeOffOrLand, isOrange), 0.9) << "take-off or landing button";
        if (shot.isFlying)
            EXPECT_GT(png.share(altitudeKnob, isWhite), 0.9) << "the altitude stick";
        else
            EXPECT_LT(png.share(altitudeKnob, isWhite), 0.1) << "no altitude stick";
    }
    // The player's marker in the middle of the minimap, bright in play and dimmed with the rest
    // of the HUD under the pause dialog's backdrop.
    const Patch mapPlayer{1172, 104, 4, 4};
    const auto isMarkerGreen = [](Pixel p) { return p.g > 190 && p.r < 90 && p.b < 130; };
    const Png ground(work / "hud-ground.png");
    const Png paused(work / "hud-paused.png");
    ASSERT_TRUE(paused.isLoaded());
    EXPECT_GT(ground.share(mapPlayer, isMarkerGreen), 0.9) << "the minimap's player marker";
    EXPECT_LT(paused.share(mapPlayer, isMarkerGreen), 0.1) << "the minimap under the backdrop";
}

// The scenario checks where each form went; the shots show that the key events reached the
// controls the player sees: the transformation row and the robot's moves, the car's pedals, the
// landing button with the flight sticks over it. One context: the keys do not depend on it.
TEST(WindowKeysTest, TheCityPlayedWithKeysAloneShowsEachFormWithItsControls) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const std::filesystem::path work = replayInWindow("city_keys.scenario", "window-keys", false);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";
    // Each patch clear of the buttons' captions.
    const Patch robotButton{298, 640, 8, 10}, goButton{298, 406, 8, 10};
    const Patch takeOffOrLand{1010, 500, 40, 50}, gas{1140, 585, 20, 20},
        altitudeKnob{1184, 410, 24, 24};

    const Png robot(work / "keys-robot.png");
    ASSERT_TRUE(robot.isLoaded());
    EXPECT_GT(robot.share(robotButton, isButtonBlue), 0.9) << "transformation buttons";
    EXPECT_GT(robot.share(goButton, isButtonBlue), 0.9) << "the robot's moves";
    EXPECT_GT(robot.share(takeOffOrLand, isOrange), 0.9) << "take-off button";

    const Png car(work / "keys-car.png");
    ASSERT_TRUE(car.isLoaded());
    EXPECT_GT(car.share(gas, isGasGreen), 0.9) << "the car's gas pedal";
    EXPECT_GT(car.share(robotButton, isButtonBlue), 0.9) << "transformation buttons";

    const Png bike(work / "keys-bike.png");
    ASSERT_TRUE(bike.isLoaded());
    EXPECT_GT(bike.share(gas, isGasGreen), 0.9) << "the bike's gas pedal";

    const Png flight(work / "keys-flight.png");
    ASSERT_TRUE(flight.isLoaded());
    EXPECT_GT(flight.share(takeOffOrLand, isOrange), 0.9) << "landing button";
    EXPECT_GT(flight.share(altitudeKnob, isWhite), 0.9) << "the altitude stick over it";
    EXPECT_GT(flight.share(robotButton, isButtonBlue), 0.9) << "transformation buttons";
}

// Level index 0 played by keys: the scenario checks the start, the rocket, the success with its
// interstitial asked for, the house ad closed by Enter without pressing NEXT, and the next button
// reached by the arrows; the shots show the mission dialog's panel, the rocket's glow ahead of the
// robot in flight, the house ad over the whole window with its close button lettered, and the
// success dialog's panel with the focus frame on NEXT once the ad is closed.
TEST(WindowMissionTest, TheFirstMissionWonByKeysShowsItsDialogsAndTheRocket) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const std::filesystem::path work =
        replayInWindow("city_mission.scenario", "window-mission", false);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";
    const auto isPanel = [](Pixel p) { return p.b > p.r + 20 && p.b < 90 && p.r < 40; };
    const auto isGlow = [](Pixel p) { return p.r > 240 && p.g > 200; };
    const auto isFocus = [](Pixel p) { return p.r > 220 && p.g > 160 && p.b < 90; };
    // Inside each panel, between its title and its message.
    const Patch panel{280, 240, 30, 30};

    const Png dialog(work / "mission-dialog.png");
    ASSERT_TRUE(dialog.isLoaded());
    EXPECT_GT(dialog.share(panel, isPanel), 0.9) << "the mission dialog's panel";

    const Png rocket(work / "mission-rocket.png");
    ASSERT_TRUE(rocket.isLoaded());
    // The street ahead of the robot, grey but for the rocket and its trail.
    EXPECT_GT(rocket.share({620, 240, 80, 90}, isGlow), 0.01) << "the rocket's glow in flight";

    const Png ad(work / "mission-success-ad.png");
    ASSERT_TRUE(ad.isLoaded());
    const auto isAdPage = [](Pixel p) { return p.r < 25 && p.g < 32 && p.b > 25 && p.b < 48; };
    const auto isCloseButton = [](Pixel p) {
        return p.r < 40 && p.g > 40 && p.g < 75 && p.b > 90 && p.b < 125;
    };
    // The ad's page where the success panel stands, and the close button top right (1280 wide:
    // x 1080 to 1256, y 24 to 80), its caption white once the ad may close.
    EXPECT_GT(ad.share(panel, isAdPage), 0.9) << "the ad's page over the success dialog";
    EXPECT_GT(ad.share({1084, 28, 24, 8}, isCloseButton), 0.9) << "the close button";
    EXPECT_GT(ad.share({1120, 36, 96, 32}, isWhite), 0.05) << "the close button's caption";

    const Png success(work / "mission-success.png");
    ASSERT_TRUE(success.isLoaded());
    EXPECT_GT(success.share(panel, isPanel), 0.9) << "the success dialog's panel";
    EXPECT_GT(success.share({298, 500, 3, 40}, isFocus), 0.9) << "the focus frame left of NEXT";
}

// Level index 5 fought by keys: the scenario checks the six kills and the success; the shots show
// the hit points' red bar under the goal panel, full at the start and shorter once the guard tank's
// shells have hit, and the rocket's explosion bright where the first car stood.
TEST(WindowFightTest, TheSixthLevelFoughtByKeysShowsTheHitPointsFallAndTheExplosion) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const std::filesystem::path work = replayInWindow("city_fight.scenario", "window-fight", false);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";
    const auto isBarRed = [](Pixel p) { return p.r > 180 && p.g < 80 && p.b < 70; };
    // The bar's right end: the panel runs 20 to 350 across under the goal panel (y 160 to 192),
    // the bar inset by its track; 8% of the hit points lost clears this patch.
    const Patch barEnd{326, 170, 10, 12};

    const Png hud(work / "fight-hud.png");
    ASSERT_TRUE(hud.isLoaded());
    EXPECT_GT(hud.share(barEnd, isBarRed), 0.9) << "the full hit points bar";

    const Png guard(work / "fight-guard.png");
    ASSERT_TRUE(guard.isLoaded());
    EXPECT_LT(guard.share(barEnd, isBarRed), 0.1) << "the bar shortened by the tank's shells";

    const Png explosion(work / "fight-explosion.png");
    ASSERT_TRUE(explosion.isLoaded());
    EXPECT_GT(explosion.share({615, 160, 70, 45}, isWhite), 0.05) << "the explosion's flash";
}

// Each weapon held down by Left Ctrl in the window: its fire reads on the street ahead of the
// robot (tracers, pellets, a rocket's trail, a missile's trail), and the weapon button beside
// SHOOT shows the icon of the weapon in the shot (each icon's caption, lettered in white, and its
// own silhouette).
TEST(WindowArsenalTest, EachWeaponFiresWhereThePlayerSeesItWithItsIconUp) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const std::filesystem::path work =
        replayInWindow("arsenal_shots.scenario", "window-arsenal", false);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";
    const auto isFire = [](Pixel p) { return p.r > 220 && p.g > 170; };
    const auto isIconOrange = [](Pixel p) {
        return p.r > 220 && p.g > 120 && p.g < 190 && p.b < 80;
    };
    struct Shot {
        const char* file;
        Patch silhouette; // a part of the icon that only this weapon's icon has in orange
    };
    const Shot shots[] = {
        {"screenshot-weapon-machinegun.png", {934, 378, 6, 12}},
        {"screenshot-weapon-spreadgun.png", {0, 0, 0, 0}},
        {"screenshot-weapon-rockets.png", {959, 360, 8, 8}},
        {"screenshot-weapon-homing.png", {957, 356, 20, 2}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        const Png png(work / shot.file);
        ASSERT_TRUE(png.isLoaded());
        EXPECT_GT(png.share({600, 150, 120, 190}, isFire), 0.004) << "the weapon's fire ahead";
        EXPECT_GT(png.share({896, 406, 80, 20}, isWhite), 0.08) << "the icon's caption";
        if (shot.silhouette.width > 0) {
            EXPECT_GT(png.share(shot.silhouette, isIconOrange), 0.6) << "the icon's own shape";
        }
    }
}

// The front end's chain from a fresh start played by keys alone: the scenario checks each screen
// on the way (notice, privacy, exit dialog, play, robot 2, world 1, missions 1 and 2 loaded, the
// mission won between them); the shots show PLAY green with the focus frame beside it, and on
// the first mission screen mission 1 open in its world's blue and mission 2 under its lock.
TEST(WindowFrontendTest, TheChainFromTheSplashToTheSecondMissionByKeys) {
    if (!engine::isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const std::filesystem::path work =
        replayInWindow("frontend_keys.scenario", "window-frontend", false);
    ASSERT_FALSE(work.empty()) << "the scenario failed (its line is printed above)";
    const auto isFocus = [](Pixel p) { return p.r > 220 && p.g > 160 && p.b < 90; };
    const auto isGo = [](Pixel p) { return p.g > 140 && p.r < 80 && p.b < 110; };
    const auto isWorldBlue = [](Pixel p) {
        return p.b > 200 && p.r < 70 && p.g > 100 && p.g < 150;
    };
    const auto isLocked = [](Pixel p) { return p.r < 60 && p.g < 60 && p.b < 80; };

    const Png menu(work / "frontend-menu.png");
    ASSERT_TRUE(menu.isLoaded());
    EXPECT_GT(menu.share({560, 420, 20, 20}, isGo), 0.9) << "PLAY";
    EXPECT_GT(menu.share({446, 440, 3, 40}, isFocus), 0.9) << "the focus frame left of PLAY";

    const Png missions(work / "frontend-missions.png");
    ASSERT_TRUE(missions.isLoaded());
    EXPECT_GT(missions.share({160, 300, 20, 20}, isWorldBlue), 0.9) << "mission 1, open";
    EXPECT_GT(missions.share({370, 420, 20, 20}, isLocked), 0.9) << "mission 2, locked";
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowReplayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Gles30" : "Gl33";
                         });

} // namespace
