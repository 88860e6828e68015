// The robot showroom: stepping through the robots, the camera glide, the robot stored on
// confirm, the scenes it leads to.
#include "engine/math/Quat.h"
#include "game/menus/CameraController.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace menustest {
namespace {

class ShowroomTest : public MenuTest {
  protected:
    CameraController& build(float transitionSpeed) {
        open("PlayerSelection");
        engine::SceneObject& camera = object("camera");
        camera.setPosition({0, 0, 0});
        CameraController& showroom = camera.addComponent<CameraController>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& view = object(engine::cat("view", i));
            view.setPosition({10.0f * static_cast<float>(i), 2, -5});
            view.setRotation(engine::Quat::fromEuler(10, 120.0f * static_cast<float>(i), 0));
            showroom.views.emplace_back(&view);
        }
        showroom.Playbtn = &object("Playbtn", false);
        showroom.transitionSpeed = transitionSpeed;
        start();
        return showroom;
    }
};

TEST_F(ShowroomTest, NextAndPreviousStepRoundTheThreeRobots) {
    CameraController& showroom = build(1);
    CameraController::count = 2; // where an earlier visit ended
    frames(1);
    EXPECT_EQ(CameraController::count, 0);
    const int afterNext[] = {1, 2, 0};
    for (int expected : afterNext) {
        showroom._next();
        EXPECT_EQ(CameraController::count, expected);
    }
    const int afterPrevious[] = {2, 1, 0};
    for (int expected : afterPrevious) {
        showroom._previous();
        EXPECT_EQ(CameraController::count, expected);
    }
    EXPECT_TRUE(showroom.Playbtn->activeSelf());
}

// Each frame closes frame time x transitionSpeed of the way, position and angles alike, the
// shorter way round (robot 2's heading of 240 degrees is reached through 360).
TEST_F(ShowroomTest, TheCameraGlidesToTheCurrentRobot) {
    CameraController& showroom = build(6); // t = 0.1 a frame
    frames(1);
    EXPECT_NEAR(showroom.object().position().x, 0, 1e-4);
    EXPECT_NEAR(showroom.object().position().y, 0.2, 1e-4);
    EXPECT_NEAR(showroom.object().position().z, -0.5, 1e-4);
    showroom._previous();
    frames(1); // the frame's update picks the view; its late step starts the glide
    for (int i = 0; i < 120; ++i) {
        const float before = engine::distance(showroom.object().position(), {20, 2, -5});
        frames(1);
        EXPECT_LE(engine::distance(showroom.object().position(), {20, 2, -5}), before);
    }
    EXPECT_NEAR(showroom.object().position().x, 20, 1e-3);
    EXPECT_NEAR(showroom.object().eulerAngles().y, 240, 1e-2);
    EXPECT_NEAR(showroom.object().eulerAngles().x, 10, 1e-2);
}

TEST_F(ShowroomTest, AFastGlideJumpsInOneFrame) {
    CameraController& showroom = build(1000);
    frames(1);
    showroom._next();
    frames(1);
    EXPECT_NEAR(showroom.object().position().x, 10, 1e-4);
    EXPECT_NEAR(showroom.object().eulerAngles().y, 120, 1e-2);
}

TEST_F(ShowroomTest, ConfirmStoresTheRobotAndGoesOnToTheWorlds) {
    CameraController& showroom = build(1);
    frames(1);
    showroom._next();
    showroom._next();
    showroom._Selected();
    EXPECT_EQ(engine::store().getInt("Robot"), 2);
    frames(1);
    EXPECT_EQ(manager->activeSceneBuildIndex(), kWorlds);
}

TEST_F(ShowroomTest, NextSceneAndBackStoreNothing) {
    const struct {
        void (CameraController::*press)();
        const char* after;
    } cases[] = {{&CameraController::nextScene, "LevelSelection"},
                 {&CameraController::_back, "MainMenu3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        CameraController& showroom = build(1);
        frames(1);
        showroom._next();
        (showroom.*c.press)();
        frames(1);
        EXPECT_EQ(onScreen(), c.after);
        EXPECT_FALSE(engine::store().hasKey("Robot"));
    }
}

// Fewer than three views: going back from robot 0 selects 2, which the scene does not have.
TEST_F(ShowroomTest, TooFewViewsIsASceneFault) {
    CameraController& showroom = build(1);
    showroom.views.resize(2);
    frames(1);
    testsupport::LogCapture log;
    showroom._previous();
    frames(1);
    EXPECT_NE(log.errorWith({"CameraController", "views"}), "");
}

} // namespace
} // namespace menustest
