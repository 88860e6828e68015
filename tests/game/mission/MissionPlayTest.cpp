// The controller in play: the briefing panel, the car panel's hiding, the counter clamp, the tilt.
#include <string>

#include "engine/kits/Joystick.h"
#include "tests/game/mission/MissionTestSupport.h"

namespace missiontest {
namespace {

class MissionPlayTest : public MissionTest {};

TEST_F(MissionPlayTest, TheBriefingShowsForFiveSecondsThenTheJoystickComes) {
    MissionScene scene(0);
    scene.frames(1);
    EXPECT_TRUE(scene.briefingPanel->activeSelf());
    EXPECT_FALSE(scene.joystick->activeSelf());
    scene.frames(4 * 60 + 58); // 4.98 s of play
    EXPECT_TRUE(scene.briefingPanel->activeSelf());
    EXPECT_FALSE(scene.joystick->activeSelf());
    scene.frames(3);
    EXPECT_FALSE(scene.briefingPanel->activeSelf());
    EXPECT_TRUE(scene.joystick->activeSelf());
}

TEST_F(MissionPlayTest, TheCarPanelLeftShowingByTheSceneIsHiddenAfterOneSecond) {
    MissionScene scene(3);
    scene.frames(58);
    EXPECT_TRUE(scene.playercanvas[0]->activeSelf());
    scene.frames(4);
    EXPECT_FALSE(scene.playercanvas[0]->activeSelf());
}

// Kills are counted elsewhere; each frame holds the counter at the goal.
TEST_F(MissionPlayTest, TheCounterIsClampedToTheGoalWithinTheFrame) {
    struct Case {
        int levelIndex;
        int killsBefore;
        int killsAfter;
    };
    const Case cases[] = {
        {0, 3, 2},   // a third kill on a goal of 2
        {0, 1, 1},   // below the goal: untouched
        {9, 10, 10}, // exactly the goal
        {20, 4, 0},  // outside the table the goal is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("level ", c.levelIndex, ", kills ", c.killsBefore));
        MissionScene scene(c.levelIndex);
        scene.frames(1);
        RoboTransformControler::carshitcount = c.killsBefore;
        scene.frames(1);
        EXPECT_EQ(RoboTransformControler::carshitcount, c.killsAfter);
    }
}

// The tilt follows the stick directly: pitch y x -30, bank x x -45, the heading kept.
TEST_F(MissionPlayTest, AFlyingFormTiltsWithTheStickAndKeepsItsHeading) {
    struct Case {
        engine::Vec2 axis;
        float pitch;
        float roll;
    };
    const Case cases[] = {
        {{0, 0}, 0, 0}, {{0, 1}, -30, 0}, {{-1, 0}, 0, 45}, {{0.5f, -0.5f}, 15, -22.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("axis ", c.axis.x, " ", c.axis.y));
        MissionScene scene(6);
        auto& stick = scene.joystick->addComponent<engine::Joystick>();
        scene.joystick->setActive(true);
        scene.frames(1);
        const float heading = scene.players[0]->eulerAngles().y;
        stick.hold(c.axis);
        RoboTransformControler::flymode = true;
        scene.frames(2);
        const engine::Vec3 e = scene.players[0]->localEulerAngles();
        EXPECT_NEAR(engine::deltaAngle(e.x, c.pitch), 0, 1e-3f);
        EXPECT_NEAR(engine::deltaAngle(e.y, heading), 0, 1e-3f);
        EXPECT_NEAR(engine::deltaAngle(e.z, c.roll), 0, 1e-3f);
    }
}

TEST_F(MissionPlayTest, OnTheGroundTheStickTiltsNothing) {
    MissionScene scene(6);
    auto& stick = scene.joystick->addComponent<engine::Joystick>();
    scene.joystick->setActive(true);
    scene.frames(1);
    const engine::Quat before = scene.players[0]->rotation();
    stick.hold({1, 1});
    scene.frames(2);
    EXPECT_TRUE(engine::approximatelyEqual(scene.players[0]->rotation(), before));
}

} // namespace
} // namespace missiontest
