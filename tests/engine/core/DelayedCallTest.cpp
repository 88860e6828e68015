// Delayed calls: operations named by string, run after scaled seconds.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Schedules operations by name on a component, steps a world and checks in which frame each one
// ran. The operations of Caller append their name and the frame count to `calls`, so that one list
// shows both the order and the time of the runs. Type registration comes first in the fixture,
// since a delayed call finds its operation through the names given in describe(). Then the
// component is added and its object started, and the tests schedule calls and step. The world's
// count of pending calls shows whether a call was queued, has run or was dropped.
class Caller : public Component {
  public:
    std::vector<std::string> calls;
    void first() { calls.push_back("first@" + std::to_string(time().frameCount)); }
    void second() { calls.push_back("second@" + std::to_string(time().frameCount)); }
    // Schedules itself again with no delay: must not loop inside one frame.
    void again() {
        calls.push_back("again@" + std::to_string(time().frameCount));
        // The entry is added before this check, so the runs that bring the list to 1 and 2
        // schedule another and the third does not: the chain ends by itself.
        if (calls.size() < 3) callLater("again", 0);
    }
    // This and withArguments() are there to be refused: callLater() has no way to pass arguments,
    // and the error test asks for both by name.
    void withArgument(int) {}
    void withArguments(int, float) {}
    static void describe(TypeBuilder<Caller>& b) {
        b.op("first", &Caller::first)
            .op("second", &Caller::second)
            .op("again", &Caller::again)
            .op("withArgument", &Caller::withArgument)
            .op("withArguments", &Caller::withArguments);
    }
};

class DelayedCallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry().add<Caller>("Caller", &Caller::describe);
        SceneObject& o = world.createObject("caller");
        caller = &o.addComponent<Caller>();
        world.start(o);
    }
    World world;
    Caller* caller = nullptr;
};

} // namespace

TEST_F(DelayedCallTest, RunsInTheFirstFrameWhoseClockHasReachedTheDueTime) {
    struct Row {
        float delaySeconds;
        float frameSeconds;
        long long expectedFrame;
    };
    // A call runs in the first frame whose summed time is at least the delay. With frames of 1/60
    // s, 0.02 s is not reached after one frame (0.0167) but after two (0.0333). In the last row
    // each 0.5 s frame counts as 1/3 s, so 1 s takes three frames, not two.
    const Row rows[] = {
        {0, kFrame, 1},   {1.0f / 60, kFrame, 1}, {0.02f, kFrame, 2}, {1, kFrame, 60},
        {6, kFrame, 360}, {0.5f, 0.1f, 5},        {1, 0.5f, 3}, // frames are capped at 1/3 s
    };
    for (const Row& row : rows) {
        // A new world for each row starts the frame count afresh, so the expected frames can be
        // absolute numbers.
        World w;
        SceneObject& o = w.createObject("caller");
        Caller& c = o.addComponent<Caller>();
        w.start(o);
        c.callLater("first", row.delaySeconds);
        EXPECT_EQ(w.pendingCallCount(), 1u);
        // The limit lies above the largest expected frame, 360, so a call that does not run fails
        // the row instead of looping forever.
        for (int i = 0; i < 400 && c.calls.empty(); ++i)
            w.step(row.frameSeconds);
        EXPECT_EQ(c.calls, std::vector<std::string>{"first@" + std::to_string(row.expectedFrame)})
            << "delay " << row.delaySeconds << " frames of " << row.frameSeconds;
        EXPECT_EQ(w.pendingCallCount(), 0u);
    }
}

TEST_F(DelayedCallTest, NeverRunAtTimeScaleZero) {
    caller->callLater("first", 0.1f);
    world.setTimeScale(0);
    stepFrames(world, 600);
    EXPECT_TRUE(caller->calls.empty());
    world.setTimeScale(1);
    stepFrames(world, 6);
    // Frames are counted even while scaled time stands still: 600 frames without progress, then 6
    // of 1/60 s to reach 0.1 s.
    EXPECT_EQ(caller->calls, std::vector<std::string>{"first@606"});
}

TEST_F(DelayedCallTest, CallsDueTogetherRunInTheOrderTheyWereMade) {
    caller->callLater("second", 0.5f);
    caller->callLater("first", 0.5f);
    caller->callLater("first", 0.25f);
    stepFrames(world, 30);
    // Due time decides first, so the call made last runs first, at 0.25 s or frame 15. The two due
    // at 0.5 s share frame 30 and keep the order of scheduling.
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"first@15", "second@30", "first@30"}));
}

TEST_F(DelayedCallTest, StillRunOnAnInactiveObject) {
    caller->callLater("first", 0.1f);
    caller->object().setActive(false);
    stepFrames(world, 6);
    EXPECT_EQ(caller->calls.size(), 1u);
}

TEST_F(DelayedCallTest, DroppedWhenTheComponentOrItsObjectIsDestroyed) {
    for (bool wholeObject : {false, true}) {
        SceneObject& o = world.createObject("short-lived");
        Caller& c = o.addComponent<Caller>();
        world.start(o);
        c.callLater("first", 0.1f);
        if (wholeObject)
            world.destroy(o);
        else
            world.destroy(c);
        // Destruction takes effect at the end of this frame, well before the call is due at 0.1 s,
        // or six frames.
        world.step(kFrame);
        // A newcomer may take the freed slots; the call must not reach it.
        SceneObject& next = world.createObject("newcomer");
        Caller& newcomer = next.addComponent<Caller>();
        world.start(next);
        // Ten frames go past the dropped call's due time, so it would show up in the newcomer's
        // list if it were still queued.
        stepFrames(world, 10);
        EXPECT_TRUE(newcomer.calls.empty()) << (wholeObject ? "object" : "component");
        EXPECT_EQ(world.pendingCallCount(), 0u);
        world.destroy(next);
    }
}

TEST_F(DelayedCallTest, ACallScheduledByACallWaitsForTheNextFrame) {
    caller->callLater("again", 0);
    stepFrames(world, 3);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"again@1", "again@2", "again@3"}));
}

TEST_F(DelayedCallTest, AnUnknownNameOrOneTakingArgumentsIsALoggedErrorAtTheCall) {
    struct Row {
        const char* operation;
        const char* problem;
    };
    const Row rows[] = {{"frist", "has no such operation"},
                        {"withArgument", "takes arguments"},
                        {"withArguments", "takes arguments"}};
    for (const Row& row : rows) {
        // A new capture for each row keeps the error of one row from satisfying the check of the
        // next.
        LogCapture log;
        caller->callLater(row.operation, 1);
        EXPECT_FALSE(
            log.errorWith({"delayed call", row.operation, "Caller", row.problem, "\"caller\""})
                .empty())
            << ::testing::PrintToString(log.errors);
        // A refused call is reported when it is made and leaves nothing in the queue to fail
        // later.
        EXPECT_EQ(world.pendingCallCount(), 0u);
    }
}
