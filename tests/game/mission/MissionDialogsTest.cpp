// The mission's dialogs: progress recorded by a success, repeated and mixed endings, the back
// key, pause and resume by both buttons, the driving panel after a resume, time's up.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/mission/FlowTestSupport.h"

namespace missiontest {
namespace {

// Plays the end-of-mission and pause dialogs and checks what they show, store, log and send.
// EndingTest calls the dialogs directly on a bare camera rig, while PlayTest runs a whole
// FlowScene through the start button, back key and timer. Both rest on shared static state: the
// level index, startmission::again as the lock on pausing, and the TimeController flags, together
// with the store and the recordings. A scene needs a first frame before its mission is started or
// its timer changed, since that frame sets up the mission and the time limit.
size_t countOf(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Keeps an absent key apart from a stored 0, which getInt alone would not show.
std::optional<int> stored(const char* key) {
    if (!engine::store().hasKey(key)) return std::nullopt;
    return engine::store().getInt(key);
}

// Only the camera rig: enough for the end-of-mission dialogs.
class EndingTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        rigHolder.emplace(world);
        rig = &*rigHolder;
        rig->start();
        // The first frame runs before any test calls a dialog.
        world.step(kFrame);
    }
    // Declared before the rig, which holds a reference to it, so the world is destroyed last.
    engine::World world;
    std::optional<CameraRig> rigHolder; // built once the types are registered
    CameraRig* rig = nullptr;
};

// Every row of the progress rules; the replayed missions of 5-8 and 10-18 keep
// a larger stored value. nullopt: the key is absent.
TEST_F(EndingTest, ASuccessRecordsTheProgressOfItsRow) {
    using Keys = std::vector<std::optional<int>>; // Tank1, Tank2, LevelOpen
    struct Case {
        int level;
        Keys before;
        Keys after;
    };
    const std::optional<int> none;
    // From 10 to 18 the expected Tank2 is the index minus 8, so 12 gives 4 and 18 gives 10, unless
    // a larger value is stored. An absent key is not treated alike everywhere: index 10 creates
    // Tank2, while index 7 leaves it absent. Index 9 raises Tank1 from 10 to 11 but leaves 8
    // alone. 19, 20 and -1 change nothing.
    const Case cases[] = {
        {0, {1, none, none}, {2, none, none}},
        {0, {5, none, none}, {5, none, none}},
        {0, {none, none, none}, {none, none, none}},
        {3, {4, none, none}, {5, none, none}},
        {4, {5, none, none}, {6, none, none}},
        {5, {none, 1, none}, {7, 2, none}},
        {6, {7, 2, none}, {8, 3, none}},
        {6, {7, 5, none}, {8, 5, none}},
        {6, {10, 2, none}, {10, 3, none}}, // replayed: the first world stays open to 10
        {7, {9, none, none}, {9, none, none}},
        {8, {3, 4, none}, {10, 5, none}},
        {9, {10, none, 1}, {11, none, 2}},
        {9, {10, none, 3}, {11, none, 3}},
        {9, {8, none, none}, {8, none, 2}},
        {10, {none, none, none}, {none, 2, none}},
        {12, {none, 1, none}, {none, 4, none}},
        {12, {none, 7, none}, {none, 7, none}}, // replayed: the second world stays open to 7
        {18, {none, 3, none}, {none, 10, none}},
        {18, {none, 10, none}, {none, 10, none}},
        {19, {4, 4, 1}, {4, 4, 1}},
        {20, {4, 4, 1}, {4, 4, 1}},
        {-1, {4, 4, 1}, {4, 4, 1}},
    };
    const char* keys[] = {"Tank1", "Tank2", "LevelOpen"};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("level index ", c.level));
        // Keys left from the row before would pass for this row's own, above all where absence is
        // expected.
        engine::store().deleteAll();
        for (size_t i = 0; i < 3; ++i)
            if (c.before[i]) engine::store().setInt(keys[i], *c.before[i]);
        GlobalScripts::CurrLevelIndex = c.level;
        // A rig applies the progress rules for its first success only, so each row needs a new
        // one.
        engine::World rowWorld;
        CameraRig rowRig(rowWorld);
        rowRig.start();
        rowWorld.step(kFrame);
        rowRig.dialogs->Dia_Success();
        EXPECT_EQ((Keys{stored("Tank1"), stored("Tank2"), stored("LevelOpen")}), c.after);
    }
}

TEST_F(EndingTest, TheSuccessLogLinesComeInTheirOrder) {
    GlobalScripts::CurrLevelIndex = 9;
    engine::store().setInt("Tank1", 10);
    engine::store().setInt("Tank2", 6);
    engine::store().setInt("LevelOpen", 1);
    LogCapture log;
    rig->dialogs->Dia_Success();
    // Labels and values are joined without a space: "Tank26" is the stored Tank2 of 6.
    const std::vector<std::string> expected = {
        "misionsucess",    "Tank26", "CurrLevelIndex9", "levelopen1", "levelopenbefore1",
        "levelopenafter2", "0"};
    // Other log lines are skipped, but a repeated or misplaced expected line is kept and fails the
    // comparison.
    std::vector<std::string> seen;
    for (const std::string& line : log.lines)
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            seen.push_back(line);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(engine::recordings().analytics,
              (std::vector<std::string>{"level_started_GamePlay_Success_9"}));
}

TEST_F(EndingTest, FiveSuccessesGiveFiveEventsOneDialogAndProgressOnce) {
    GlobalScripts::CurrLevelIndex = 0;
    engine::store().setInt("Tank1", 1);
    LogCapture log;
    for (int i = 0; i < 5; ++i)
        rig->dialogs->Dia_Success();
    // The event and the first log line come with each call; the progress rules and the dialog do
    // not.
    EXPECT_EQ(countOf(engine::recordings().analytics, "level_started_GamePlay_Success_0"), 5u);
    EXPECT_EQ(countOf(log.lines, "misionsucess"), 5u);
    EXPECT_EQ(countOf(log.lines, "levelopen0"), 1u); // the progress rules ran once
    EXPECT_EQ(engine::store().getInt("Tank1"), 2);
    EXPECT_TRUE(rig->dialogs->success->activeSelf());
    EXPECT_TRUE(startmission::again);
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_FALSE(rig->dialogs->GameControls->activeSelf());
}

TEST_F(EndingTest, AFailureAfterASuccessShowsNothing) {
    rig->dialogs->Dia_Success();
    // Removes the success event, so that the last check sees only what the failure sends.
    engine::clearRecordings();
    LogCapture log;
    rig->dialogs->Dia_Failed();
    EXPECT_FALSE(rig->dialogs->failed->activeSelf());
    // The failure still writes its log line, then neither shows its dialog nor sends an event.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"misionfail"}));
    EXPECT_TRUE(engine::recordings().analytics.empty());
}

TEST_F(EndingTest, ASuccessAfterAFailureShowsOnTopAndRecords) {
    GlobalScripts::CurrLevelIndex = 2;
    engine::store().setInt("Tank1", 3);
    rig->dialogs->Dia_Failed();
    rig->dialogs->Dia_Failed(); // a death may be reported twice
    EXPECT_TRUE(rig->dialogs->failed->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0);
    // Unlike the reverse order, an earlier failure does not block the success: index 2 moves Tank1
    // from 3 to 4.
    rig->dialogs->Dia_Success();
    EXPECT_TRUE(rig->dialogs->success->activeSelf());
    EXPECT_EQ(engine::store().getInt("Tank1"), 4);
    EXPECT_EQ(
        engine::recordings().analytics,
        (std::vector<std::string>{"level_started_GamePlay_Fail_2", "level_started_GamePlay_Fail_2",
                                  "level_started_GamePlay_Success_2"}));
}

TEST_F(EndingTest, GameOverKeepsTheTimeScale) {
    rig->dialogs->Dia_GameOver();
    EXPECT_TRUE(rig->dialogs->gameover->activeSelf());
    EXPECT_TRUE(startmission::again);
    EXPECT_TRUE(TimeController::isGamePaused);
    // The paused flag is set although time runs on, so the flag and a time scale of 0 do not
    // always go together.
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_TRUE(engine::recordings().analytics.empty());
}

TEST_F(EndingTest, TheElapsedTimeCountsScaledSecondsAndHoldsWhileFrozen) {
    // 4500 frames make 75 s of game time.
    for (int i = 0; i < 75 * 60; ++i)
        world.step(kFrame);
    EXPECT_EQ(rig->dialogs->finalTime->text, "Time recorded: 75 Sec");
    world.setTimeScale(0);
    // Two more seconds of frames would show 77 if unscaled time were counted.
    for (int i = 0; i < 120; ++i)
        world.step(kFrame);
    EXPECT_EQ(rig->dialogs->finalTime->text, "Time recorded: 75 Sec");
}

class PlayTest : public FlowTest {};

// Looks at the dialog alone; the time scale and the paused flag are checked separately.
bool isPaused(const FlowScene& s) {
    return s.rig.dialogs->paused->activeSelf();
}

TEST_F(PlayTest, LockedBeforeTheStartAndInItsFrameThenItPauses) {
    FlowScene s(0);
    s.frames(2);
    s.pressBack();
    s.frames(2);
    EXPECT_FALSE(isPaused(s)) << "before the start";
    s.rig.starter->StartMission();
    // Pressed after the call but before the next frame, so the key and the start fall into the
    // same frame.
    s.pressBack(); // down in the frame that runs the start
    s.frames(1);
    EXPECT_FALSE(isPaused(s)) << "in the start frame";
    // The lock is already off at the end of the start frame, yet the press made in that frame did
    // not pause.
    EXPECT_FALSE(startmission::again);
    s.frames(1);
    s.pressBack();
    s.frames(1);
    EXPECT_TRUE(isPaused(s)) << "one frame after";
    EXPECT_EQ(s.mission.world.time().timeScale, 0);
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_FALSE(s.rig.dialogs->GameControls->activeSelf());
    EXPECT_FALSE(s.rig.dialogs->btn_Paused->activeSelf());
    // Taken after the pause, so that the second press can be shown to send nothing.
    const size_t events = engine::recordings().analytics.size();
    s.frames(1);
    s.pressBack();
    s.frames(2);
    EXPECT_TRUE(isPaused(s)) << "while paused";
    EXPECT_EQ(engine::recordings().analytics.size(), events) << "while paused: a click only";
}

// Pause by the back key or the pause button, resume by the resume button.
TEST_F(PlayTest, PauseAndResumeByBothButtons) {
    for (bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "pause button");
        // Each pass expects exactly two events, so those of the pass before have to go.
        engine::clearRecordings();
        FlowScene s(3);
        s.frames(1);
        s.rig.starter->StartMission();
        s.frames(2);
        if (byBackKey) {
            s.pressBack();
            // The back key is read during a frame, whereas Pasue() below acts at once.
            s.frames(1);
        } else {
            s.rig.timer->Pasue();
        }
        EXPECT_TRUE(isPaused(s));
        EXPECT_EQ(s.mission.world.time().timeScale, 0);
        // The timer text must not move during the 30 frames spent paused.
        const std::string held = s.rig.timer->timeTM->text;
        s.frames(30);
        EXPECT_EQ(s.rig.timer->timeTM->text, held);
        s.rig.dialogs->Btn_Resume();
        EXPECT_FALSE(isPaused(s));
        EXPECT_EQ(s.mission.world.time().timeScale, 1);
        EXPECT_FALSE(startmission::again);
        EXPECT_FALSE(TimeController::isGamePaused);
        for (const auto* hud :
             {&s.rig.dialogs->btn_Paused, &s.rig.dialogs->timebg, &s.rig.dialogs->GameControls})
            EXPECT_TRUE((*hud)->activeSelf());
        // A pause and its resume together leave the same event name twice.
        EXPECT_EQ(engine::recordings().analytics,
                  (std::vector<std::string>{"level_started_GamePlay_Pause_3",
                                            "level_started_GamePlay_Pause_3"}));
    }
}

// The car group's panel is the dialogs' driving panel: a resume brings it back
// for a car on the ground only.
TEST_F(PlayTest, TheDrivingPanelComesBackAfterAResumeForACarOnTheGround) {
    struct Case {
        const char* name;
        // Index into the mission's players: 0 is the robot, 1 the car.
        size_t slot;
        bool isFlying;
        bool isPanelShown;
    };
    const Case cases[] = {
        {"car on the ground", 1, false, true},
        {"car flying", 1, true, false},
        {"robot", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowScene s(6);
        // Set-up makes the robot the current form, so it must have run before current_obj is
        // replaced below.
        s.frames(1);
        engine::SceneObject& form = *s.mission.players[c.slot];
        form.setActive(true);
        // Writes the field by name, which puts any form in play without going through a
        // transformation.
        const engine::FieldInfo* current = s.mission.controller->type().findField("current_obj");
        current->set(static_cast<engine::Component*>(s.mission.controller), 0,
                     engine::ObjectHandle{form.handle()});
        s.rig.starter->StartMission();
        s.frames(2);
        // Set only now because the mission's set-up resets flymode to false.
        RoboTransformControler::flymode = c.isFlying;
        s.rig.timer->Pasue();
        // The panel has to be hidden by the pause first, or the check after the resume would prove
        // nothing.
        EXPECT_FALSE(s.mission.playercanvas[0]->activeSelf());
        s.rig.dialogs->Btn_Resume();
        EXPECT_EQ(s.mission.playercanvas[0]->activeSelf(), c.isPanelShown);
    }
}

TEST_F(PlayTest, TimesUpIsRaisedOnce) {
    FlowScene s(0);
    s.frames(1);
    s.rig.starter->StartMission();
    s.frames(2);
    // 0.05 s is about three frames, so the five that follow run past zero.
    s.rig.timer->timeToCompleteLevel = 0.05f;
    s.frames(5);
    EXPECT_TRUE(s.rig.dialogs->timesup->activeSelf());
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_EQ(s.mission.world.time().timeScale, 0);
    // Lifts the freeze and the paused flag, so that neither of them is what keeps time's up from
    // being raised again.
    s.mission.world.setTimeScale(1);
    TimeController::isGamePaused = false;
    s.frames(30);
    EXPECT_EQ(countOf(engine::recordings().analytics, "level_started_GamePlay_TimeUp_0"), 1u);
    EXPECT_EQ(s.rig.timer->timeTM->text, "00:00");
}

TEST_F(PlayTest, TheTimerShowsMinutesAndSecondsOfTheFramesStart) {
    struct Case {
        float secondsLeft;
        const char* shown;
    };
    // 65.3 s is one minute and five whole seconds, "01:05". The zero stands before the minutes
    // even at ten, hence "010:00", and a time just below zero shows "00:00" without a minus.
    const Case cases[] = {
        {360, "06:00"}, {65.3f, "01:05"}, {9.9f, "00:09"}, {-0.01f, "00:00"}, {600, "010:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FlowScene s(0);
        s.rig.timer->setEnabled(true);
        // The first frame sets the level's own limit and would overwrite a value written earlier.
        s.frames(1);
        s.rig.timer->timeToCompleteLevel = c.secondsLeft;
        // The text is made from the time before this frame is taken off, so 360 shows "06:00" and
        // not "05:59".
        s.frames(1);
        EXPECT_EQ(s.rig.timer->timeTM->text, c.shown);
    }
}

// Six minutes for the first five missions, four for every other; the table ends at
// index 12 and the second world's later missions and any other index have four too.
TEST_F(PlayTest, TheTimeLimitOfEveryLevelIndex) {
    // Runs two past each end of the 0 to 19 range.
    for (int level = -2; level <= 21; ++level) {
        SCOPED_TRACE(engine::cat("level index ", level));
        FlowScene s(level);
        s.rig.timer->setEnabled(true);
        s.frames(1);
        const float limit = level >= 0 && level <= 4 ? 360.0f : 240.0f;
        // The frame that sets the limit also counts down once, so index 0 is left with 360 less
        // one frame.
        EXPECT_NEAR(s.rig.timer->timeToCompleteLevel, limit - kFrame, 1e-3f);
    }
}

} // namespace
} // namespace missiontest
