// Tests of Quat: the Euler convention, Euler round trips, interpolation and look rotations.
#include "engine/math/Quat.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

// Pins down the quaternion conventions by applying rotations to known vectors and by comparing
// rotations within small angles. One rotation can be written as q or as -q, and many Euler triples
// can describe it, so results are mostly compared through sameRotation() or through the vectors
// they turn; exact equality is kept for cases that must return a given value unchanged. negated()
// supplies the other sign for the tests that need it.
Quat negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(Quat, EulerConvention) {
    struct Case {
        Vec3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        {{0, -90, 0}, Vec3::forward(), -Vec3::right()},
        {{90, 0, 0}, Vec3::forward(), {0, -1, 0}},
        {{90, 0, 0}, Vec3::up(), Vec3::forward()},
        {{0, 0, 90}, Vec3::right(), Vec3::up()},
        {{0, 0, 90}, Vec3::forward(), Vec3::forward()},
        // Rows below tell the composition order apart: roll first, then pitch, then yaw.
        {{90, 90, 0}, Vec3::right(), {0, 0, -1}},
        {{0, 90, 90}, Vec3::right(), Vec3::up()},
        {{90, 0, 90}, Vec3::right(), Vec3::forward()},
        {{90, 90, 90}, Vec3::up(), Vec3::forward()},
    };
    // To trace the last row: roll 90 turns up to left, pitch about the x axis leaves left alone,
    // and yaw 90 turns left to forward. Another order would give another vector.
    for (const Case& c : cases) {
        EXPECT_TRUE(near(Quat::fromEuler(c.euler) * c.input, c.expected, 1e-6f))
            << "euler " << c.euler << " applied to " << c.input;
    }
}

TEST(Quat, AngleAxisMatchesEulerAxes) {
    EXPECT_TRUE(sameRotation(Quat::angleAxis(90, Vec3::up()), Quat::fromEuler(0, 90, 0), 1e-4f));
    // The axis has length 5, so angleAxis must not depend on receiving a unit vector.
    EXPECT_TRUE(sameRotation(Quat::angleAxis(30, {5, 0, 0}), Quat::fromEuler(30, 0, 0), 1e-4f));
    EXPECT_TRUE(
        sameRotation(Quat::angleAxis(-45, Vec3::forward()), Quat::fromEuler(0, 0, -45), 1e-4f));
}

TEST(Quat, CompositionAppliesRightOperandFirst) {
    Quat yaw = Quat::fromEuler(0, 90, 0), pitch = Quat::fromEuler(90, 0, 0);
    // Pitch leaves right where it is, then yaw takes it to (0, 0, -1). In the other product yaw
    // comes first, and pitch then lifts (0, 0, -1) to (0, 1, 0).
    EXPECT_TRUE(near((yaw * pitch) * Vec3::right(), {0, 0, -1}, 1e-6f));
    EXPECT_TRUE(near((pitch * yaw) * Vec3::right(), {0, 1, 0}, 1e-6f));
}

TEST(Quat, ToEulerInvertsFromEulerOverAGrid) {
    // Pitch stays inside ±90, where yaw and roll can be recovered one by one. The pole itself has
    // its own test below.
    const float pitches[] = {-89.9f, -80, -45, -10, 0, 10, 45, 80, 89.9f};
    const float others[] = {0, 10, 45, 90, 135, 180, 225, 300, 359.5f};
    for (float pitch : pitches) {
        for (float yaw : others) {
            for (float roll : others) {
                Vec3 e = Quat::fromEuler(pitch, yaw, roll).toEuler();
                for (float component : {e.x, e.y, e.z}) {
                    ASSERT_GE(component, 0.0f);
                    ASSERT_LT(component, 360.0f);
                }
                // Near the pole the float quaternion itself only pins yaw and roll to a few
                // hundredths of a degree.
                float tolerance = std::fabs(pitch) > 89 ? 0.05f : 2e-3f;
                // toEuler returns angles from 0 up to 360, so a pitch of -10 comes back as 350.
                // deltaAngle measures across that wrap and gives 0.
                EXPECT_NEAR(deltaAngle(e.x, pitch), 0, 2e-3f) << pitch << " " << yaw << " " << roll;
                EXPECT_NEAR(deltaAngle(e.y, yaw), 0, tolerance)
                    << pitch << " " << yaw << " " << roll;
                EXPECT_NEAR(deltaAngle(e.z, roll), 0, tolerance)
                    << pitch << " " << yaw << " " << roll;
            }
        }
    }
}

TEST(Quat, ToEulerAtThePoleStaysSound) {
    // Both poles, 270 as another way to write -90, and values a hair to either side, one of them
    // past the pole.
    const float pitches[] = {90, -90, 270, 89.9999f, -89.9999f, 90.0001f};
    const float others[] = {0, 30, 170, 300};
    for (float pitch : pitches) {
        for (float yaw : others) {
            for (float roll : others) {
                Quat q = Quat::fromEuler(pitch, yaw, roll);
                Vec3 e = q.toEuler();
                for (float component : {e.x, e.y, e.z}) {
                    ASSERT_FALSE(std::isnan(component));
                    ASSERT_GE(component, 0.0f);
                    ASSERT_LT(component, 360.0f);
                }
                // At the pole yaw and roll turn about the same line, so the original pair cannot
                // be recovered. It is enough that the angles read back describe the same rotation.
                EXPECT_TRUE(sameRotation(Quat::fromEuler(e), q, 0.01f))
                    << "euler " << pitch << " " << yaw << " " << roll << " read back as " << e;
            }
        }
    }
}

TEST(Quat, EveryRotationSurvivesAnEulerRoundTrip) {
    // Random rotations reach orientations that the grids above miss; no Euler angles are known for
    // them, so the rotation itself is compared.
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        Quat q = random.rotation();
        Vec3 e = q.toEuler();
        ASSERT_TRUE(sameRotation(Quat::fromEuler(e), q, 0.01f)) << "read back as " << e;
    }
}

TEST(Quat, InterpolationEndpointsMidpointAndShorterPath) {
    struct Case {
        Quat a, b;
        float t;
        Quat expected;
    } cases[] = {
        {Quat::identity(), Quat::fromEuler(0, 90, 0), 0, Quat::identity()},
        {Quat::identity(), Quat::fromEuler(0, 90, 0), 1, Quat::fromEuler(0, 90, 0)},
        {Quat::identity(), Quat::fromEuler(0, 90, 0), 0.5f, Quat::fromEuler(0, 45, 0)},
        {Quat::identity(), Quat::fromEuler(0, 90, 0), -1, Quat::identity()},
        {Quat::identity(), Quat::fromEuler(0, 90, 0), 2, Quat::fromEuler(0, 90, 0)},
        // The same end rotation written as -q must not send the blend the long way round.
        {Quat::identity(), negated(Quat::fromEuler(0, 90, 0)), 0.5f, Quat::fromEuler(0, 45, 0)},
        {Quat::fromEuler(0, 10, 0), Quat::fromEuler(0, 350, 0), 0.5f, Quat::identity()},
        {Quat::fromEuler(0, 0, 0), Quat::fromEuler(0, 200, 0), 0.5f, Quat::fromEuler(0, 280, 0)},
        {Quat::fromEuler(30, 0, 0), Quat::fromEuler(30, 0, 1e-3f), 0.5f,
         Quat::fromEuler(30, 0, 5e-4f)},
    };
    // Values of t outside 0 to 1 clamp to the ends. Between yaw 0 and 200 the short way is 160
    // degrees backward, so the middle is -80, which is 280. The last row blends rotations only
    // 0.001 degrees apart, where the sine in the usual slerp formula is almost zero.
    for (const Case& c : cases) {
        Quat s = slerp(c.a, c.b, c.t);
        EXPECT_TRUE(sameRotation(s, c.expected, 1e-3f))
            << "slerp " << c.a << " " << c.b << " " << c.t;
        // A blend has to stay a unit quaternion, or repeated use would let its length drift.
        EXPECT_NEAR(dot(s, s), 1, 1e-6f);
        // Normalized blending matches slerp at the ends and at the symmetric midpoint.
        EXPECT_TRUE(sameRotation(lerp(c.a, c.b, c.t), c.expected, 1e-3f))
            << "lerp " << c.a << " " << c.b << " " << c.t;
    }
}

TEST(Quat, SlerpMovesAtConstantRate) {
    Quat a = Quat::fromEuler(10, 20, 30), b = Quat::fromEuler(-40, 100, 5);
    float total = angle(a, b);
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) {
        // A quarter of the way in t has to be a quarter of the angle. None of these values is the
        // midpoint, where plain normalized blending would pass as well.
        EXPECT_NEAR(angle(a, slerp(a, b, t)), total * t, 1e-2f) << "t " << t;
    }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpUp) {
    // The directions have various lengths, and the last is almost straight up, close to where the
    // default up stops helping.
    const Vec3 directions[] = {Vec3::forward(), Vec3::right(),  -Vec3::forward(),  {1, 1, 1},
                               {0, -1, 1},      {-3, 0.5f, -2}, {0, 0.999f, 0.01f}};
    for (Vec3 direction : directions) {
        Quat q = Quat::lookRotation(direction);
        EXPECT_NEAR(dot(q, q), 1, 1e-5f);
        EXPECT_TRUE(near(q * Vec3::forward(), normalized(direction), 1e-5f)) << direction;
        // No roll: the rotated right stays level and the rotated up leans no further than needed.
        EXPECT_NEAR((q * Vec3::right()).y, 0, 1e-5f) << direction;
        EXPECT_GT((q * Vec3::up()).y, 0.0f) << direction;
    }
}

TEST(Quat, LookRotationWithCustomUpRolls) {
    // The up hint is at right angles to the view direction, so it can be met exactly: the result
    // looks forward and is rolled until its up points right.
    Quat q = Quat::lookRotation(Vec3::forward(), Vec3::right());
    EXPECT_TRUE(near(q * Vec3::up(), Vec3::right(), 1e-6f));
    EXPECT_TRUE(near(q * Vec3::forward(), Vec3::forward(), 1e-6f));
}

TEST(Quat, LookRotationDegenerateInputsStaySound) {
    // No direction can be read from a zero vector, so the result is the identity and not a
    // division by zero.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    // These run along the default up, so the cross product that would give the sideways axis is
    // zero. The roll is then a free choice, and only the forward direction and the length are
    // checked.
    for (Vec3 direction : {Vec3::up(), -Vec3::up(), Vec3{0, 5, 0}}) {
        Quat q = Quat::lookRotation(direction);
        EXPECT_NEAR(dot(q, q), 1, 1e-5f);
        EXPECT_TRUE(near(q * Vec3::forward(), normalized(direction), 1e-5f)) << direction;
    }
    // The same problem with a custom up that points exactly opposite to the direction.
    Quat q = Quat::lookRotation(-Vec3::forward(), Vec3::forward());
    EXPECT_TRUE(near(q * Vec3::forward(), -Vec3::forward(), 1e-5f));
}

TEST(Quat, RotateTowardsLimitsTheTurn) {
    Quat from = Quat::identity(), to = Quat::fromEuler(0, 90, 0);
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 30), Quat::fromEuler(0, 30, 0), 1e-3f));
    // A limit that reaches or passes the 90 degrees between the two returns the target exactly,
    // without overshooting.
    EXPECT_EQ(rotateTowards(from, to, 90), to);
    EXPECT_EQ(rotateTowards(from, to, 500), to);
    // Zero degrees apart with a zero limit: a share worked out as limit over angle would be 0 / 0.
    EXPECT_EQ(rotateTowards(from, from, 0), from);
}

TEST(Quat, AngleAndEqualityTreatNegatedAsSame) {
    Quat q = Quat::fromEuler(20, 40, 60);
    EXPECT_NEAR(angle(Quat::identity(), Quat::fromEuler(0, 90, 0)), 90, 1e-4f);
    // Yaw 270 is the same as -90, and the angle reported is the shorter one.
    EXPECT_NEAR(angle(Quat::identity(), Quat::fromEuler(0, 270, 0)), 90, 1e-4f);
    EXPECT_NEAR(angle(q, negated(q)), 0, 1e-4f);
    // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in a float, so a plain
    // arccosine would report 0.
    EXPECT_NEAR(angle(q, q * Quat::fromEuler(0, 0, 0.01f)), 0.01f, 1e-3f);
    EXPECT_TRUE(approximatelyEqual(q, negated(q)));
    // The == operator compares components, unlike approximatelyEqual, so the two signs of one
    // rotation are not equal here.
    EXPECT_FALSE(q == negated(q));
    EXPECT_FALSE(approximatelyEqual(q, q * Quat::fromEuler(0.1f, 0, 0), 0.01f));
}

TEST(Quat, InverseUndoesTheRotation) {
    Quat q = Quat::fromEuler(15, 250, -70);
    Vec3 v{1, -2, 3};
    EXPECT_TRUE(near(inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(sameRotation(q * inverse(q), Quat::identity(), 1e-3f));
    // Twice the unit length, still the same rotation. The inverse has to cancel it, and
    // normalized() has to bring back the original.
    Quat doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(sameRotation(doubled * inverse(doubled), Quat::identity(), 1e-3f));
    // A zero quaternion has no length to divide by and becomes the identity.
    EXPECT_EQ(normalized(Quat{0, 0, 0, 0}), Quat::identity());
    EXPECT_TRUE(sameRotation(normalized(doubled), q, 1e-3f));
}

} // namespace
} // namespace engine
