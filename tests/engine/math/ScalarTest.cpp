// Tests of the scalar helpers: wrapping, angle arithmetic, interpolation and smooth damping.
#include "engine/math/Scalar.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A half-open result matters to callers that index or compare with it. The tolerance alone would
// accept -1e-6 for an expected 0, so both bounds are checked without slack: 0 is allowed, the
// length itself is not.
TEST(Scalar, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float t, length, expected;
    } cases[] = {
        {370, 360, 10},
        {-10, 360, 350},
        {720, 360, 0},
        {360, 360, 0},
        {0, 360, 0},
        {5.5f, 2, 1.5f},
        {-0.5f, 2, 1.5f},
        // So close below zero that t + length rounds to length: must wrap to 0, not 360.
        {-1e-6f, 360, 0},
    };
    for (const Case& c : cases) {
        float r = repeat(c.t, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4f) << "repeat(" << c.t << ", " << c.length << ")";
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, c.length);
    }
}

// The result lies in (-180, 180]. A half turn could go either way and comes out as +180, from 0 to
// 180 as well as from 180 to 0. One degree more flips the sign: 0 to 181 gives -179. Whole turns
// in the input drop out, so 720 to 30 is 30.
TEST(Scalar, DeltaAngleIsShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    } cases[] = {
        {350, 10, 20},    {10, 350, -20}, {0, 180, 180},  {180, 0, 180},
        {0, -180, 180},   {0, 540, 180},  {720, 30, 30},  {90, -90, 180},
        {-170, 170, -20}, {45, 45, 0},    {0, 181, -179},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "deltaAngle(" << c.current << ", " << c.target << ")";
    }
}

// The result is a plus the clamped t times the shortest signed turn, and is not wrapped
// afterwards. From 350 to 10 the turn is +20, so half way is 360 and the end is 370, not 10. From
// 0 to 270 the turn is -90, which puts the midpoint at -45.
TEST(Scalar, LerpAngleTakesShorterArcUnwrapped) {
    struct Case {
        float a, b, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {350, 10, 0, 350},   {350, 10, 1, 370},
        {350, 10, 2, 370},    {0, 90, -1, 0},     {0, 270, 0.5f, -45}, {-90, 90, 0.5f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.t), c.expected, 1e-4f)
            << "lerpAngle(" << c.a << ", " << c.b << ", " << c.t << ")";
    }
}

TEST(Scalar, MoveTowardsStepsAndLandsExactly) {
    struct Case {
        float current, target, maxDelta, expected;
    } cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -8, 6, -8},
    };
    // Exact equality holds because a step that reaches the target must return the target itself,
    // even when the distance equals maxDelta, as from -2 to -8 by 6.
    for (const Case& c : cases) {
        EXPECT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << "moveTowards(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
    }
}

// Unlike lerpAngle, landing returns the target as it was given: from 350 towards 10 by 30 the turn
// of 20 fits in the step, so the result is 10 and not 370. A step that falls short counts on from
// the current angle, 350 + 5 = 355.
TEST(Scalar, MoveTowardsAngleGoesTheShortWay) {
    struct Case {
        float current, target, maxDelta, expected;
    } cases[] = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 180, 10, 10}, {90, 90, 1, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(moveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
            << "moveTowardsAngle(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
    }
}

TEST(Scalar, LerpClampsAndInverseLerpUndoesIt) {
    EXPECT_EQ(lerp(2, 4, 0.5f), 3);
    EXPECT_EQ(lerp(2, 4, -1), 2);
    EXPECT_EQ(lerp(2, 4, 3), 4);
    EXPECT_EQ(lerpUnclamped(2, 4, 3), 8);
    EXPECT_EQ(inverseLerp(2, 4, 3), 0.5f);
    // Reversed ends work too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(inverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(inverseLerp(2, 4, 10), 1);
    // An empty range has no meaningful fraction; 0 is returned in place of 0 / 0.
    EXPECT_EQ(inverseLerp(3, 3, 3), 0);
}

// The tolerance grows with the operands: at 1e6 a difference of 0.5 still counts as equal, while
// at 1 a difference of 0.001 does not. Next to 0 a purely relative tolerance would shrink with the
// value and refuse 1e-7, so an absolute floor is needed as well.
TEST(Scalar, ApproximatelyIsRelativeAndAbsolute) {
    struct Case {
        float a, b;
        bool expected;
    } cases[] = {
        {1, 1 + 1e-7f, true}, {1e6f, 1e6f + 0.5f, true}, {0, 1e-7f, true},
        {1, 1.001f, false},   {1e6f, 1e6f + 8, false},   {0, 1e-4f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(Scalar, SignOfZeroIsPositive) {
    EXPECT_EQ(sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive; reading the sign bit would
    // give -1 here.
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-3.0f), -1.0f);
}

TEST(SmoothDamp, ApproachesStaticTargetWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, deltaTime;
    } cases[] = {
        {0, 10, 0.3f, 1.0f / 60}, {10, -5, 0.3f, 1.0f / 60},  {0, 100, 1.0f, 0.02f},
        {0, 10, 0.05f, 0.1f},     {3, 3.5f, 0.2f, 1.0f / 30},
    };
    for (const Case& c : cases) {
        // The velocity is the spring's memory: smoothDamp updates it through the reference, so the
        // same variable must be passed to each step of one motion.
        float position = c.start, velocity = 0;
        float previousGap = std::fabs(c.target - c.start);
        for (int step = 0; step < 1000; ++step) {
            position = smoothDamp(position, c.target, velocity, c.smoothTime, c.deltaTime);
            float gap = std::fabs(c.target - position);
            ASSERT_LE(gap, previousGap) << "moved away at step " << step;
            // The product is positive while the position is still on the start's side and 0 on the
            // target. Going from 10 to -5, a position of -4 gives -1 * -15 = 15, but -6 gives 1 *
            // -15 = -15 and fails.
            ASSERT_GE((c.target - position) * (c.target - c.start), 0.0f)
                << "overshot at step " << step;
            previousGap = gap;
        }
        EXPECT_NEAR(position, c.target, 1e-3f) << "from " << c.start << " to " << c.target;
    }
}

TEST(SmoothDamp, FollowsMovingTargetAndSettlesWhenItStops) {
    float position = 0, velocity = 0, target = 0;
    const float dt = 1.0f / 60, speed = 5;
    for (int step = 0; step < 300; ++step) {
        // The target moves before the follower does, so each step chases the new position and the
        // follower must stay at or behind it.
        target += speed * dt;
        position = smoothDamp(position, target, velocity, 0.2f, dt);
        ASSERT_LE(position, target);
    }
    // A critically damped follower trails a steady target by speed * smoothTime.
    EXPECT_NEAR(target - position, speed * 0.2f, 0.05f);
    EXPECT_NEAR(velocity, speed, 0.05f);
    // The target now stands still while the follower still moves at about 5, so it has to brake
    // within the remaining gap of about 1 without passing.
    for (int step = 0; step < 300; ++step) {
        position = smoothDamp(position, target, velocity, 0.2f, dt);
        ASSERT_LE(position, target);
    }
    EXPECT_NEAR(position, target, 1e-3f);
}

TEST(SmoothDamp, StepThatWouldPassTheTargetLandsOnIt) {
    struct Case {
        float start, target, velocity, smoothTime, deltaTime;
    } cases[] = {
        {0, 10, 0, 0.3f, 100},
        {0, 10, 4, 0.3f, 100},
        {10, 0, -50, 0.3f, 1e4f},
        {0, 10, 0, 0, 0.02f},
        {0, 10, 500, 0.1f, 5},
        {-3, 7, 0, 1e-6f, 1},
        // Arriving fast: the spring would fly past, so it stops on the target instead.
        {9.9f, 10, 100, 0.3f, 0.02f},
        {-9.9f, -10, -100, 0.3f, 0.02f},
    };
    for (const Case& c : cases) {
        float velocity = c.velocity;
        float output = smoothDamp(c.start, c.target, velocity, c.smoothTime, c.deltaTime);
        EXPECT_NEAR(output, c.target, 1e-3f) << "from " << c.start << " dt " << c.deltaTime;
        // The tolerance above would accept landing slightly beyond the target; this check does
        // not.
        EXPECT_GE((c.target - output) * (c.target - c.start), 0.0f) << "passed the target";
        // A smooth time of 0 or a huge step must not leave infinity or NaN in the velocity, since
        // the caller feeds it into the next step. A large incoming speed such as 500 must be gone
        // too.
        EXPECT_TRUE(std::isfinite(velocity));
        EXPECT_LT(std::fabs(velocity), 10.0f);
    }
}

// With no time elapsed, a velocity derived as distance over time would be 0 / 0, so both the
// position and the velocity must come back untouched.
TEST(SmoothDamp, ZeroStepChangesNothing) {
    float velocity = 2;
    EXPECT_EQ(smoothDamp(1, 10, velocity, 0.3f, 0), 1);
    EXPECT_EQ(velocity, 2);
}

TEST(SmoothDamp, MaxSpeedCapsTheSpeed) {
    float position = 0, velocity = 0;
    const float dt = 0.02f, maxSpeed = 2;
    for (int step = 0; step < 200; ++step) {
        float before = position;
        position = smoothDamp(position, 1000, velocity, 0.5f, dt, maxSpeed);
        // Speed is measured from the distance covered, not read from velocity, so the cap is
        // tested on the real motion. The target is far enough away that 4 seconds at speed 2 cover
        // at most 8 of the 1000 units.
        float speed = (position - before) / dt;
        ASSERT_LE(speed, maxSpeed) << "step " << step;
        // Once under way the cap, not the spring, sets the pace.
        if (step > 100) {
            ASSERT_GT(speed, maxSpeed * 0.95f) << "step " << step;
        }
    }
}

TEST(SmoothDamp, AngleVersionCrossesZeroTheShortWay) {
    float angle = 350, velocity = 0;
    for (int step = 0; step < 300; ++step) {
        float before = angle;
        angle = smoothDampAngle(angle, 10, velocity, 0.3f, 1.0f / 60);
        // The angle climbs from 350 past 360 towards 370. A result wrapped back to 0 would count
        // as a drop and fail here.
        ASSERT_GE(angle, before) << "turned the long way at step " << step;
    }
    // The final angle is near 370 while the target is 10, so they are compared as directions.
    EXPECT_NEAR(deltaAngle(angle, 10), 0, 1e-2f);
    EXPECT_LE(angle, 370.0f);
}

} // namespace
} // namespace engine
