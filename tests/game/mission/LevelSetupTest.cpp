// The mission's start-up: the level table for every index, the order of set-up, a restart.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/mission/MissionTestSupport.h"

namespace missiontest {
namespace {

// Written out again here, byte for byte: each ellipsis is U+2026 and the
// trailing blanks belong to the texts.
const std::array<std::string, 12> kBriefings = {
    "Shoot and destroy enemy cars before they cause more damage Use our Robot Technology to "
    "destroy Enemy cars ",
    "Enemy plan failed due to our robot Operation Now they are launching droids with advanced "
    "Artificial Intelligence destroy them!!! ",
    "New weapon system launched by enemy country, advanced humanoid robots have destroyed our "
    "city defenses, you have to destroy them Right Now\xE2\x80\xA6\xE2\x80\xA6 ",
    "Modern armored Tanks entered in our Beautiful city. Stop the tank assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance armored tanks.",
    "Latest Snake robot technology helped a lot to defend our city, do not relax here a new type "
    "of enemy weapon is coming in your way\xE2\x80\xA6\xE2\x80\xA6 ",
    "Shoot and destroy enemy Dino Robots before they cause more damage Use our Robot Technology "
    "to destroy Enemy Dino Robots ",
    "Enemy plan failed due to our robot Operation Now they are launching Horse Robots with "
    "advanced Artificial Intelligence destroy them!!! ",
    "New weapon system launched by enemy country, advanced Tiger robots have destroyed our city "
    "defenses, you have to destroy them Right Now\xE2\x80\xA6\xE2\x80\xA6 ",
    "Modern armored Enemy Robots entered in our Beautiful city. Stop assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance Enemy Robots.",
    "New weapon system launched by enemy country, advanced Enemy robots have destroyed our city "
    "defenses, you have to destroy them Right Now\xE2\x80\xA6\xE2\x80\xA6 ",
    "Modern armored Enemy Robots entered in our Beautiful city. Stop assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance armored Robots.",
    "Modern armored Robots entered in our Beautiful city. Stop Enemy Robots assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance armored Robots.",
};

// What the player finds when a mission has started, as a value to compare.
struct StartState {
    int goal = 0;
    std::string briefing, goalText, counterText, levelText;
    std::vector<std::string> activeGroups; // by object name, Mode1, Mode2, targets in turn
    // bikeCovered is read from the scene's carCover object, snakeCovered from its snake object.
    bool snakeCovered = false, bikeCovered = false;
    engine::Vec3 robotPosition;
    engine::Quat robotRotation;
};

// Reads the state after the set-up frame. The goal comes through the field lookup by name, so
// renaming totalcarhit breaks this helper, while the rest comes from the scene's own objects.
StartState startStateOf(MissionScene& scene) {
    StartState s;
    s.goal = fieldValue<int>(*scene.controller, "totalcarhit");
    s.briefing = scene.statement->text;
    s.goalText = scene.goalText->text;
    s.counterText = scene.counterText->text;
    s.levelText = scene.levelText->text;
    // The order of this list fixes the order of activeGroups, which is compared as a sequence: the
    // mode group has to come before the targets group in an expected value too.
    for (const auto* groups : {&scene.Mode1, &scene.Mode2, &scene.targets}) {
        for (const engine::SceneObject* g : *groups) {
            if (g->activeSelf()) s.activeGroups.push_back(g->name());
        }
    }
    s.snakeCovered = scene.snake->activeSelf();
    s.bikeCovered = scene.carCover->activeSelf();
    s.robotPosition = scene.players[0]->position();
    s.robotRotation = scene.players[0]->rotation();
    return s;
}

// Uses EXPECT throughout, so one run reports every field that differs. Position and rotation are
// compared with a tolerance, the rest exactly.
void expectSameStart(const StartState& a, const StartState& b) {
    EXPECT_EQ(a.goal, b.goal);
    EXPECT_EQ(a.briefing, b.briefing);
    EXPECT_EQ(a.goalText, b.goalText);
    EXPECT_EQ(a.counterText, b.counterText);
    EXPECT_EQ(a.levelText, b.levelText);
    EXPECT_EQ(a.activeGroups, b.activeGroups);
    EXPECT_EQ(a.snakeCovered, b.snakeCovered);
    EXPECT_EQ(a.bikeCovered, b.bikeCovered);
    EXPECT_NEAR(engine::length(a.robotPosition - b.robotPosition), 0, 1e-4f);
    EXPECT_TRUE(engine::approximatelyEqual(a.robotRotation, b.robotRotation));
}

class LevelSetupTest : public MissionTest {};

// The expectations come from the rules behind the design table (and a row list
// of briefings, which follow none), not from the game's literal rows.
TEST_F(LevelSetupTest, EveryIndexSetsUpItsRowAndOutsideTheTableNothing) {
    // Numbers count from 1, so index 6 holds 2 and means kBriefings[1].
    const std::array<int, 20> briefingOf = {1, 2, 3, 4, 5, 5, 2,  3,  4,  5,
                                            6, 7, 8, 9, 5, 5, 10, 11, 12, 5};
    // -1 and 20 are the nearest indices on either side of the table's 0 to 19.
    for (int k = -1; k <= 20; ++k) {
        SCOPED_TRACE(engine::cat("level index ", k));
        journal().clear();
        MissionScene scene(k);
        // Taken before the first frame, because that frame runs the set-up that moves the robot to
        // its spawn point.
        const engine::Vec3 robotAtLoad = scene.players[0]->position();
        const engine::Quat robotTurnAtLoad = scene.players[0]->rotation();
        scene.frames(1);

        const bool inTable = k >= 0 && k < 20;
        StartState expected;
        // The goal rises from 2 to 6 over the first five missions of a world and from 6 to 10 over
        // the next five: index 4 gives 6, 5 gives 6 again, 7 gives 8 and 12 gives 4.
        expected.goal = !inTable ? 0 : (k % 10 < 5 ? 2 + k % 10 : 1 + k % 10);
        expected.briefing =
            inTable ? kBriefings[static_cast<size_t>(briefingOf[k] - 1)] : "scene briefing";
        if (inTable) {
            // Mode2 names start again at 0, so index 13 expects Mode1 all off and Mode2_3 on.
            expected.activeGroups.push_back(k < 10 ? engine::cat("Mode1_", k)
                                                   : engine::cat("Mode2_", k - 10));
            // The first ten missions go twice through five target groups, so 2 and 7 both expect
            // targets_2. From 10 on they share targets_5.
            expected.activeGroups.push_back(engine::cat("targets_", k < 10 ? k % 5 : 5));
        }
        // These three texts are written outside the table as well: index -1 expects "Shoot 0
        // Droids", "0/0" and "Level 0".
        expected.goalText = engine::cat("Shoot ", expected.goal, " Droids");
        expected.counterText = engine::cat("0/", expected.goal);
        expected.levelText = engine::cat("Level ", k + 1);
        expected.snakeCovered = k == 0;
        // Also true for -1, unlike the snake's cover, which is expected at index 0 alone.
        expected.bikeCovered = k <= 1;
        if (inTable) {
            // Five spawn points serve all twenty missions: 2, 7, 12 and 17 use Playerpos[2].
            const engine::SceneObject& spawn = *scene.Playerpos[static_cast<size_t>(k % 5)];
            expected.robotPosition = spawn.position();
            expected.robotRotation = spawn.rotation();
        } else {
            expected.robotPosition = robotAtLoad;
            expected.robotRotation = robotTurnAtLoad;
        }
        expectSameStart(startStateOf(scene), expected);
    }
}

TEST_F(LevelSetupTest, StartUpRunsItsStepsInOrder) {
    MissionScene scene(0);
    LogCapture log;
    // Building the scene may write to the journal too; only the set-up frame is wanted here.
    journal().clear();
    scene.frames(1);
    // The log line stands in the same list as the object switches, so its place between them is
    // checked as well.
    const std::vector<std::string> expected = {
        "Snakebtn:enable",  "Carbtn:enable",  "landing:disable",        "Currlevelindex0",
        "targets_0:enable", "Mode1_0:enable", "missionStatement:enable"};
    EXPECT_EQ(journal(), expected);
    EXPECT_TRUE(scene.flyuibtns[0]->activeSelf());
    EXPECT_FALSE(scene.flyuibtns[1]->activeSelf());
    // Checked twice, as the stored field and through the getter.
    EXPECT_TRUE(refersTo(*scene.controller, "current_obj", *scene.players[0]));
    EXPECT_EQ(scene.controller->getcurrent_objplayer().get(), scene.players[0]);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(LevelSetupTest, TheLogLineCarriesTheIndexWithoutASeparator) {
    for (int k : {-1, 13}) {
        LogCapture log;
        MissionScene scene(k);
        scene.frames(1);
        // Counts whole lines, so "Currlevelindex13" has to match completely and appear once.
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), engine::cat("Currlevelindex", k)),
                  1);
    }
}

// A restart reloads the scene with the same index: the same set-up, and
// nothing of the earlier mission's kills or flight.
TEST_F(LevelSetupTest, ASecondStartWithTheSameIndexSetsUpTheSameAndResetsTheCounters) {
    // Lives outside the block below, so the first scene is destroyed before the second is built.
    std::optional<StartState> first;
    {
        MissionScene scene(12);
        scene.frames(1);
        first = startStateOf(scene);
        // The counters are static and outlive the scene. 3 is one short of the goal of 4 for index
        // 12.
        RoboTransformControler::carshitcount = 3;
        scene.frames(1);
    }
    // Set between the two scenes, so only the second start can clear it.
    RoboTransformControler::flymode = true;
    MissionScene again(12);
    again.frames(1);
    expectSameStart(startStateOf(again), *first);
    EXPECT_EQ(again.counterText->text, "0/4");
    EXPECT_EQ(RoboTransformControler::carshitcount, 0);
    EXPECT_FALSE(RoboTransformControler::flymode);
}

// A missing array entry is the scene's fault: logged by the engine, naming the field.
TEST_F(LevelSetupTest, AShortSpawnArrayIsALoggedSceneFaultNotACrash) {
    LogCapture log;
    MissionScene scene(4);
    // Index 4 needs Playerpos[4], but only entries 0 and 1 are left.
    scene.controller->Playerpos.resize(2);
    scene.frames(2);
    // One error after two frames: the fault is not reported again on the second. ASSERT also
    // guards the errors[0] below.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Playerpos"), std::string::npos) << log.errors[0];
}

} // namespace
} // namespace missiontest
