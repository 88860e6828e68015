// Tests of Vec3's functions and of the small Vec2 and Color types.
#include "engine/math/Vec3.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

// Swapping the operands flips the sign, as forward x right and right x forward would, and parallel
// vectors give zero whatever their lengths.
TEST(Vec3, CrossFollowsTheLeftHandedFrame) {
    struct Case {
        Vec3 a, b, expected;
    } cases[] = {
        {Vec3::up(), Vec3::forward(), Vec3::right()}, {Vec3::forward(), Vec3::right(), Vec3::up()},
        {Vec3::right(), Vec3::up(), Vec3::forward()}, {Vec3::forward(), Vec3::up(), -Vec3::right()},
        {{2, 0, 0}, {4, 0, 0}, Vec3::zero()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cross(c.a, c.b), c.expected) << c.a << " x " << c.b;
    }
}

TEST(Vec3, NormalizedKeepsDirectionAndZeroStaysZero) {
    EXPECT_TRUE(near(normalized(Vec3{3, 4, 0}), {0.6f, 0.8f, 0}, 1e-6f));
    EXPECT_NEAR(length(normalized(Vec3{-1e3f, 2e3f, 5})), 1, 1e-6f);
    EXPECT_EQ(normalized(Vec3::zero()), Vec3::zero());
    // A vector this short is treated as having no direction; it becomes exactly zero and is not
    // scaled up to length 1.
    EXPECT_EQ(normalized(Vec3{1e-9f, 0, 0}), Vec3::zero());
}

// The nearly parallel and nearly opposite pairs demand accuracy at the ends of the range. A tilt
// of 1e-3 radians is 0.0573 degrees, yet its cosine is only 5e-7 below 1, so an arc cosine of a
// float dot product would miss the 1e-4 tolerance. A zero vector has no angle and gives 0.
TEST(Vec3, AngleBetweenInDegrees) {
    struct Case {
        Vec3 a, b;
        float expected;
    } cases[] = {
        {Vec3::right(), Vec3::up(), 90},
        {Vec3::right(), -Vec3::right(), 180},
        {Vec3::right(), {5, 0, 0}, 0},
        {Vec3::zero(), Vec3::up(), 0},
        {{1, 1, 0}, Vec3::right(), 45},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},
        {{1, 0, 0}, {-1, 1e-3f, 0}, 179.942704f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(angleBetween(c.a, c.b), c.expected, 1e-4f) << c.a << " and " << c.b;
    }
}

TEST(Vec3, LerpClampsUnlessToldNot) {
    Vec3 a{0, 2, -4}, b{10, 4, 4};
    EXPECT_EQ(lerp(a, b, 0.5f), (Vec3{5, 3, 0}));
    EXPECT_EQ(lerp(a, b, -1), a);
    EXPECT_EQ(lerp(a, b, 2), b);
    EXPECT_EQ(lerpUnclamped(a, b, 2), (Vec3{20, 6, 12}));
}

// The offset is (3, 4, 0) with length 5, so a step of 1 adds (0.6, 0.8, 0). A step of exactly 5
// already lands on the target, and starting on the target must not divide by a zero distance.
TEST(Vec3, MoveTowardsStepsAlongTheLineAndLands) {
    Vec3 from{1, 1, 1}, to{4, 5, 1};
    Vec3 step = moveTowards(from, to, 1);
    EXPECT_TRUE(near(step, {1.6f, 1.8f, 1}, 1e-6f));
    EXPECT_EQ(moveTowards(from, to, 5), to);
    EXPECT_EQ(moveTowards(from, to, 50), to);
    EXPECT_EQ(moveTowards(to, to, 0), to);
}

TEST(Vec3, SmoothDampReachesTargetAlongTheLine) {
    Vec3 position{0, 0, 0}, velocity{}, target{3, -4, 12};
    for (int step = 0; step < 600; ++step) {
        position = smoothDamp(position, target, velocity, 0.3f, 1.0f / 60);
        // The motion starts at the origin, so the target vector is also the direction of travel:
        // the dot product turns negative once the position is past the target, and the cross
        // product grows as soon as it leaves the line.
        ASSERT_GE(dot(target - position, target), 0.0f) << "overshot at step " << step;
        ASSERT_NEAR(length(cross(position, target)), 0, 1e-3f) << "left the line";
    }
    EXPECT_TRUE(near(position, target, 1e-3f));

    // The loop's leftover velocity is cleared so that the single huge step starts from rest.
    velocity = {};
    Vec3 landed = smoothDamp(Vec3::zero(), target, velocity, 0.3f, 100);
    EXPECT_TRUE(near(landed, target, 1e-3f));
    EXPECT_GE(dot(target - landed, target), 0.0f) << "a huge step passed the target";

    // Arriving fast, the spring would fly past; it stops dead on the target instead.
    velocity = {0, 0, 100};
    EXPECT_EQ(smoothDamp(Vec3{0, 0, 9.9f}, Vec3{0, 0, 10}, velocity, 0.3f, 0.02f),
              (Vec3{0, 0, 10}));
    // Any speed left over would carry the next step past the target.
    EXPECT_EQ(velocity, Vec3::zero());
}

// The target lies on a diagonal on purpose. Capping x and y separately at 3 would allow a speed of
// 3 * sqrt(2), about 4.24, and fail the upper bound.
TEST(Vec3, SmoothDampMaxSpeedLimitsTheVectorLength) {
    Vec3 position{}, velocity{};
    for (int step = 0; step < 300; ++step) {
        Vec3 before = position;
        position = smoothDamp(position, {1000, 1000, 0}, velocity, 0.5f, 0.02f, 3);
        float speed = distance(before, position) / 0.02f;
        ASSERT_LE(speed, 3.0f) << "step " << step;
        if (step > 100) {
            ASSERT_GT(speed, 3 * 0.95f) << "step " << step;
        }
    }
}

TEST(Vec2, KnobLength) {
    // The sum is (3, 4), hence the exact length of 5.
    Vec2 knob = Vec2{3, 1} + Vec2{0, 3};
    EXPECT_EQ(length(knob), 5);
    EXPECT_EQ(knob * 2 - (Vec2{1, 1}), (Vec2{5, 7}));
}

// Alpha is blended like the colour channels. The clamp applies to t, so 4 and -4 return the two
// ends exactly.
TEST(Color, LerpBlendsEveryChannelAndClamps) {
    Color from{0, 0, 0, 0}, to{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(lerp(from, to, 0.5f), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(lerp(from, to, 4), to);
    EXPECT_EQ(lerp(from, to, -4), from);
}

} // namespace
} // namespace engine
