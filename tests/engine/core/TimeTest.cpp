// Time: frame time and its cap, the time scale, physics steps, scaled and unscaled clocks.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Counts physics steps and remembers the frame time each hook saw.
class Clockwork : public Component {
  public:
    int physicsSteps = 0;
    // The -1 cannot come from a frame, whose time is never below 0 in these tests, so it marks a
    // hook that has not run.
    float physicsDelta = -1;
    float updateDelta = -1;
    // Starts as true so that a false reading proves onUpdate ran and saw the flag cleared.
    bool updateSawStep = true;
    void onPhysicsStep() override {
        ++physicsSteps;
        physicsDelta = time().deltaTime;
    }
    void onUpdate() override {
        updateDelta = time().deltaTime;
        updateSawStep = time().inPhysicsStep;
    }
    // The wait suspends the coroutine, and waited turns true only when the sequence is resumed
    // after it. That makes the flag a probe for which clock the wait follows.
    Sequence waitOneSecond() {
        co_await waitSeconds(1);
        waited = true;
    }
    bool waited = false;
};

class TimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry().add<Clockwork>("Clockwork", nullptr);
        SceneObject& o = world.createObject("clockwork");
        clockwork = &o.addComponent<Clockwork>();
        world.start(o);
    }
    World world;
    Clockwork* clockwork = nullptr;
};

} // namespace

TEST_F(TimeTest, FrameTimeIsCappedAndScaled) {
    struct Row {
        float realSeconds;
        float timeScale;
        float deltaTime;
        float unscaledDeltaTime;
    };
    // The cap comes first and the scale second: a 10 second frame is cut to the maximum in both
    // deltas, while a scale of 0.5 halves only the scaled one. A negative frame counts as 0.
    const Row rows[] = {
        {kFrame, 1, kFrame, kFrame},
        {0.25f, 1, 0.25f, 0.25f},
        {0.5f, 1, Time::kMaxFrameSeconds, Time::kMaxFrameSeconds},
        {10, 1, Time::kMaxFrameSeconds, Time::kMaxFrameSeconds},
        {kFrame, 0, 0, kFrame},
        {kFrame, 0.5f, kFrame * 0.5f, kFrame},
        {-1, 1, 0, 0},
    };
    for (const Row& row : rows) {
        // A fresh world for each row means that after one step each clock must equal that step's
        // delta.
        World w;
        w.setTimeScale(row.timeScale);
        w.step(row.realSeconds);
        const Time& t = w.time();
        EXPECT_FLOAT_EQ(t.deltaTime, row.deltaTime) << row.realSeconds << " x" << row.timeScale;
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime, row.unscaledDeltaTime) << row.realSeconds;
        EXPECT_DOUBLE_EQ(t.clock, t.deltaTime);
        EXPECT_DOUBLE_EQ(t.unscaledClock, t.unscaledDeltaTime);
        EXPECT_DOUBLE_EQ(t.realTime, std::max(0.0f, row.realSeconds))
            << "real time is never capped";
        EXPECT_EQ(t.frameCount, 1);
    }
}

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeInFixedSteps) {
    struct Row {
        float frameSeconds;
        float timeScale;
        int frames;
        int steps;
    };
    // Time left over is carried to later frames: three frames of 0.01 s make 0.03 s, which is one
    // step of 0.02 s with 0.01 s left. A 5 s frame yields no more steps than one of 1/3 s, because
    // the frame cap applies before the steps are counted.
    const Row rows[] = {
        {kFrame, 1, 60, 50}, {0.02f, 1, 10, 10}, {0.01f, 1, 3, 1},     {1.0f / 3, 1, 1, 16},
        {5, 1, 1, 16},       {kFrame, 0, 60, 0}, {kFrame, 2, 60, 100}, {kFrame, 0.5f, 60, 25},
    };
    for (const Row& row : rows) {
        World w;
        Clockwork& c = w.createObject("c").addComponent<Clockwork>();
        w.start(c.object());
        w.setTimeScale(row.timeScale);
        stepFrames(w, row.frames, row.frameSeconds);
        EXPECT_EQ(c.physicsSteps, row.steps)
            << row.frames << " frames of " << row.frameSeconds << " x" << row.timeScale;
    }
}

TEST_F(TimeTest, HooksSeeTheirOwnFrameTime) {
    // One frame of 1/60 s is shorter than a physics step, so a single frame would leave
    // physicsDelta at -1. Three frames make 0.05 s, enough for two steps.
    stepFrames(world, 3);
    EXPECT_FLOAT_EQ(clockwork->physicsDelta, Time::kPhysicsStepSeconds);
    EXPECT_FLOAT_EQ(clockwork->updateDelta, kFrame);
    EXPECT_FALSE(clockwork->updateSawStep);
}

TEST_F(TimeTest, TimeScaleZeroFreezesScaledTimeWhileUnscaledTimeRuns) {
    clockwork->startSequence(clockwork->waitOneSecond(), "waitOneSecond");
    world.setTimeScale(0);
    // Two seconds of unscaled time pass, twice what the sequence waits for, so a wait on the
    // unscaled clock would have finished.
    stepFrames(world, 120);
    const Time& t = world.time();
    EXPECT_DOUBLE_EQ(t.clock, 0);
    EXPECT_NEAR(t.unscaledClock, 2.0, 1e-5);
    EXPECT_EQ(t.frameCount, 120);
    EXPECT_FALSE(clockwork->waited);
    EXPECT_EQ(clockwork->physicsSteps, 0);
    EXPECT_FLOAT_EQ(clockwork->updateDelta, 0) << "per-frame hooks still run, with no frame time";

    world.setTimeScale(1);
    // Sixty frames are one second of scaled time. The wait completes now, so the freeze only
    // paused it.
    stepFrames(world, 60);
    EXPECT_TRUE(clockwork->waited);
}

TEST_F(TimeTest, ANegativeTimeScaleIsZero) {
    world.setTimeScale(-2);
    // The value is clamped when it is set, so it reads 0 without a step in between.
    EXPECT_EQ(world.time().timeScale, 0);
}
