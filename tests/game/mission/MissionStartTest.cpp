// The start of a mission and its end by the goal: the intro's end state and mission line, the
// start button, rockets and the goal check, the failure zone.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/MissionFail.h"
#include "game/mission/Rocketbombing.h"
#include "game/mission/Start_game.h"
#include "tests/game/mission/FlowTestSupport.h"

namespace missiontest {
namespace {

// Checks how a mission begins and ends, on scenes built in code and stepped by hand. The intro and
// the start button both lead to the same state: the follow camera on the mission view and the
// timer enabled. From there the goal tests write the static kill count, fire through the
// controller and step on until the delayed check opens the success panel, or call that check
// directly. The count and the start flags are static, so a test runs one frame of its new scene
// before it sets or reads them.
class MissionStartTest : public FlowTest {};

// A scene at a build index with the camera rig and the intro, run for one frame.
struct IntroScene {
    // Binds the references of the intro before the world starts it, then runs the single frame in
    // which the intro does its work, so a test sees the finished state straight after
    // construction.
    explicit IntroScene(int buildIndex) {
        world.setActiveScene(world.createScene("Mission", buildIndex));
        rig.emplace(world);
        engine::SceneObject& introObject = world.createObject("intro");
        intro = &introObject.addComponent<Start_game>();
        dialog = &world.createObject("dialogmission");
        // Deactivated before the Journal is added, so this set-up step writes no entry and the
        // journal holds just what the intro does to the dialog.
        dialog->setActive(false);
        dialog->addComponent<Journal>();
        skip = &world.createObject("animationstopbt");
        engine::SceneObject& firstShot = world.createObject("cam");
        firstShot.setPosition({500, 0, 0});
        engine::SceneObject& line = world.createObject("statement");
        // A marker text: if it is still there after the frame, the intro wrote no mission line.
        line.addComponent<engine::Text>().text = "scene line";
        intro->dialogmission = dialog;
        intro->animationstopbt = skip;
        intro->cam = &firstShot;
        intro->maincam = rig->view;
        intro->statementtxt = line.getComponent<engine::Text>();
        rig->start();
        std::vector<engine::SceneObject*> roots = {&introObject, dialog, skip, &firstShot, &line};
        world.start(roots);
        world.step(kFrame);
    }
    // Declared before the rig, which is built on this world, so that the rig is destroyed first.
    engine::World world;
    std::optional<CameraRig> rig;
    Start_game* intro = nullptr;
    engine::SceneObject* dialog = nullptr;
    engine::SceneObject* skip = nullptr;
};

TEST_F(MissionStartTest, TheIntroEndsInItsFirstFrameOnTheMissionView) {
    IntroScene s(3);
    // Both entries come from the one frame run by the constructor: the dialog is shown and hidden
    // again within it.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"dialogmission:enable", "dialogmission:disable"}));
    EXPECT_FALSE(s.dialog->activeSelf());
    EXPECT_FALSE(s.skip->activeSelf());
    EXPECT_FALSE(s.intro->object().activeSelf());
    EXPECT_TRUE(s.rig->timer->isEnabled());
    EXPECT_TRUE(s.rig->follow->isEnabled());
    EXPECT_TRUE(s.rig->follow->target == s.rig->view);
    EXPECT_EQ(s.rig->follow->distance, 44);
    EXPECT_EQ(s.rig->follow->height, 10);
    // The late step of that same frame already placed the camera 44 behind the view.
    const engine::Vec3 camera = s.rig->camera->position();
    // The view stands at z = 100 and the follow distance is 44, so the camera is expected at z =
    // 56.
    EXPECT_NEAR(camera.z, 100 - 44, 1e-3f);
    EXPECT_TRUE(s.rig->dialogs->GameControls->activeSelf());
    // Runs 840 more frames, 14 s of play, so that a delayed switch of the camera back to the first
    // shot would show up.
    for (int i = 0; i < 14 * 60; ++i)
        s.world.step(kFrame);
    EXPECT_TRUE(s.rig->follow->target == s.rig->view) << "the first shot never resumes";
}

TEST_F(MissionStartTest, TheMissionLineFollowsTheBuildIndex) {
    struct Case {
        int buildIndex;
        const char* line;
    };
    // Indexes 2 to 4 share one line, 5 and 6 have their own, and 1 and 7 on either side of that
    // range keep the text of the scene.
    const Case cases[] = {{2, "Go Fight with Gangster"},
                          {3, "Go Fight with Gangster"},
                          {4, "Go Fight with Gangster"},
                          {5, "Plant the bomb on the Army Jeep"},
                          {6, "Plant the bomb on the Bridge"},
                          {7, "scene line"},
                          {1, "scene line"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("build index ", c.buildIndex));
        IntroScene s(c.buildIndex);
        EXPECT_EQ(s.intro->statementtxt->text, c.line);
    }
}

TEST_F(MissionStartTest, TheStartButtonStartsPlayAndReleasesTheBackKeyAFrameLater) {
    FlowScene s(0);
    s.frames(1);
    EXPECT_TRUE(startmission::again);
    EXPECT_FALSE(startmission::isMissionStarted);
    // Points the camera at the robot first, so the later check on the target proves that
    // StartMission moved it to the view.
    s.rig.follow->target = s.mission.players[0];
    s.rig.starter->StartMission();
    EXPECT_TRUE(startmission::isMissionStarted);
    EXPECT_FALSE(s.rig.missionDialog->activeSelf());
    EXPECT_TRUE(s.rig.timer->isEnabled());
    EXPECT_TRUE(s.rig.follow->isEnabled());
    EXPECT_TRUE(s.rig.follow->target == s.rig.view);
    EXPECT_EQ(s.rig.follow->distance, 20);
    EXPECT_EQ(s.rig.follow->height, 10);
    // The flag must outlast the call and clear in the next frame, so the back key stays locked for
    // the rest of the frame in which play starts.
    EXPECT_TRUE(startmission::again) << "still locked in the start's own frame";
    s.frames(1);
    EXPECT_FALSE(startmission::again);
    EXPECT_EQ(s.rig.timer->timeTM->text, "06:00");
}

// The robot with its launcher on the "rocketnozzle" child, a rocket template with a body.
class GoalTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::SceneObject& prototype = prototypes.createObject("rocket");
        prototype.addComponent<engine::Rigidbody>().setUseGravity(false);
        // The template's name is also the name under which a spawned copy is looked up in the
        // mission world.
        rocket.emplace("rocket", prototype.handle());
    }

    // Arms the robot of `s` and binds the completion message.
    void arm(FlowScene& s) {
        // Called before the first frame of the scene, so the launcher and the message are in place
        // when the controller first runs.
        engine::World& world = s.mission.world;
        engine::SceneObject& robot = *s.mission.players[0];
        robot.addComponent<engine::Animator>();
        engine::SceneObject& nozzle = world.createObject("rocketnozzle", &robot);
        // The offset keeps the muzzle apart from the robot's own position, so a rocket spawned at
        // the robot would fail the position check.
        nozzle.setLocalPosition({0, 1, 2});
        launcher = &nozzle.addComponent<Rocketbombing>();
        launcher->bullet = &*rocket;
        launcher->muzzlePoint = &nozzle;
        launcher->speed = 50;
        launcher->player = s.rig.camera->getComponent<engine::AudioSource>();
        engine::SceneObject& message = world.createObject("completed");
        completed = &message.addComponent<engine::Text>();
        // A marker text that shows whether the controller replaced the message for a level.
        completed->text = "scene message";
        s.mission.controller->completed = completed;
        world.start(message);
    }

    // A world of its own for the prototype, so object counts and name searches in the mission
    // world meet spawned copies alone. It is declared before the template, which refers to its
    // object, and so outlives it.
    engine::World prototypes{true};
    std::optional<engine::Template> rocket;
    Rocketbombing* launcher = nullptr;
    engine::Text* completed = nullptr;
};

TEST_F(GoalTest, TwoKillsAndAShotEndLevelOneSixSecondsLater) {
    FlowScene s(0);
    arm(s);
    s.frames(1);
    RoboTransformControler::carshitcount = 2;
    s.mission.controller->onfire();
    EXPECT_TRUE(s.mission.players[0]->getComponent<engine::Animator>()->isTriggerSet("fireplay"));
    // The check is due on frame 360 after the shot. After 359 frames the text still reads 0/2
    // although the count is already 2; one more frame brings 2/2 and the success panel.
    s.frames(6 * 60 - 1);
    EXPECT_EQ(s.mission.counterText->text, "0/2");
    EXPECT_FALSE(s.rig.dialogs->success->activeSelf());
    s.frames(1);
    EXPECT_EQ(s.mission.counterText->text, "2/2");
    EXPECT_TRUE(s.rig.dialogs->success->activeSelf());
    EXPECT_EQ(completed->text, "Congrats you have unlocked an armored snake enjoy next level.");
}

TEST_F(GoalTest, TheCompletionMessageByLevelIndex) {
    struct Case {
        int level;
        const char* message;
    };
    // The last two levels are won as well, but their message stays as the scene set it.
    const Case cases[] = {
        {1, "Congrats you have unlocked an advanced armored Car enjoy at next level."},
        {2, "Congratulations"},
        {4, "Congratulations"},
        {5, "scene message"},
        {20, "scene message"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("level index ", c.level));
        FlowScene s(c.level);
        arm(s);
        s.frames(1);
        // High enough to reach the goal of each level listed; the next frame cuts it down, for
        // index 1 to 3.
        RoboTransformControler::carshitcount = 20;
        s.frames(1); // clamped to the goal
        // Calls the check directly instead of firing and waiting six seconds for it.
        s.mission.controller->updatecarhittext();
        EXPECT_TRUE(s.rig.dialogs->success->activeSelf());
        EXPECT_EQ(completed->text, c.message);
    }
}

TEST_F(GoalTest, AKillMoreThanTheGoalIsClampedBeforeAnyCheckShowsIt) {
    FlowScene s(0);
    arm(s);
    s.frames(1);
    RoboTransformControler::carshitcount = 3;
    // This frame lowers the count from 3 to the goal of 2; without it the check would read the raw
    // 3.
    s.frames(1);
    s.mission.controller->updatecarhittext();
    EXPECT_EQ(s.mission.counterText->text, "2/2");
}

// A launcher's shot schedules the same check; a goal of 0 is reached by the first one.
TEST_F(GoalTest, ALaunchersShotChecksTheGoalSixSecondsLater) {
    struct Case {
        int level;
        int kills;
        const char* counter;
        bool isWon;
    };
    // Index 1 has a goal of 3, so 2 kills fall short and 3 win. Index 20 has a goal of 0, which 0
    // kills already meet.
    const Case cases[] = {{1, 2, "2/3", false}, {1, 3, "3/3", true}, {20, 0, "0/0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("level index ", c.level, ", kills ", c.kills));
        FlowScene s(c.level);
        arm(s);
        s.frames(1);
        RoboTransformControler::carshitcount = c.kills;
        s.mission.controller->onfirewithweaponsystem();
        s.frames(6 * 60);
        EXPECT_EQ(s.mission.counterText->text, c.counter);
        EXPECT_EQ(s.rig.dialogs->success->activeSelf(), c.isWon);
    }
}

TEST_F(GoalTest, ARocketIsSpawnedAtTheMuzzleAndLaunchedAlongIt) {
    FlowScene s(0);
    arm(s);
    s.frames(1);
    const size_t before = s.mission.world.objectCount();
    launcher->onfirerocket();
    ASSERT_EQ(s.mission.world.objectCount(), before + 1);
    engine::SceneObject* copy = s.mission.world.findByName("rocket");
    ASSERT_NE(copy, nullptr);
    const engine::SceneObject& muzzle = launcher->object();
    // No frame runs between the shot and these checks, so the copy has not yet moved from the
    // muzzle and still has its launch velocity.
    EXPECT_NEAR(engine::distance(copy->position(), muzzle.position()), 0, 1e-4f);
    EXPECT_TRUE(engine::approximatelyEqual(copy->rotation(), muzzle.rotation()));
    const engine::Vec3 velocity = copy->getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(engine::distance(velocity, muzzle.forward() * 50.0f), 0, 1e-3f);
}

TEST_F(GoalTest, AFormWithoutALauncherIsASceneFaultThatSchedulesNothing) {
    FlowScene s(0);
    s.frames(1);
    // The scene is not armed, so onfire finds no launcher. An unchanged number of pending calls
    // proves that it throws before it schedules the goal check.
    const size_t pending = s.mission.world.pendingCallCount();
    EXPECT_THROW(s.mission.controller->onfire(), engine::MissingReference);
    EXPECT_EQ(s.mission.world.pendingCallCount(), pending);
}

TEST_F(MissionStartTest, TheFailureZoneFailsOnlyThePlayer) {
    struct Case {
        const char* tag;
        bool isFailed;
    };
    const Case cases[] = {{"Player", true}, {"Enemy", false}, {"TrafficCar", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        FlowScene s(0);
        engine::SceneObject& zone = s.mission.world.createObject("water");
        auto& fail = zone.addComponent<MissionFail>();
        engine::SceneObject& visitor = s.mission.world.createObject("visitor");
        visitor.setTag(c.tag);
        s.mission.world.start(zone);
        s.mission.world.start(visitor);
        s.frames(1);
        // Created after the first frame, so lines logged during start-up cannot take index 0.
        LogCapture log;
        // The handler is called directly, so neither object needs a collider and the tag is all
        // that differs between the cases.
        fail.onTriggerEnter(visitor);
        EXPECT_EQ(s.rig.dialogs->failed->activeSelf(), c.isFailed);
        // The size is tested first, so the first line is not read from an empty list.
        EXPECT_EQ(log.lines.size() >= 2 && log.lines[0] == "col", c.isFailed);
    }
}

} // namespace
} // namespace missiontest
