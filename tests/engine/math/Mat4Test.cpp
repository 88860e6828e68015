// Tests of Mat4: inversion, transform composition, the view and the perspective projection.
#include "engine/math/Mat4.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

::testing::AssertionResult isIdentity(const Mat4& a, float tolerance) {
    // Reports the first element that is off by more than the tolerance, so a failure names its row
    // and column. A tolerance of 0 asks for an exact identity.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float expected = row == col ? 1.0f : 0.0f;
            if (std::fabs(a.at(row, col) - expected) > tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << a.at(row, col);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Mat4, InverseTimesMatrixIsIdentity) {
    // Sixteen unrelated elements, with no fixed bottom row, so a shortcut that holds only for
    // rotation, scale and translation would fail on it.
    Mat4 general;
    Random random(3);
    for (float& element : general.m)
        element = random.range(-2.0f, 2.0f);
    const Mat4 cases[] = {
        Mat4::identity(),
        Mat4::translation({3, -4, 5}),
        Mat4::scale({2, 0.5f, 4}),
        Mat4::trs({10, 2, -7}, Quat::fromEuler(30, 120, -45), {1, 2, 3}),
        Mat4::view({1, 2, 3}, Quat::fromEuler(-20, 200, 5)),
        Mat4::perspective(60, 16.0f / 9, 0.3f, 1000),
        general,
    };
    for (const Mat4& m : cases) {
        EXPECT_TRUE(isIdentity(inverse(m) * m, 1e-4f));
        // Both orders are tried, because the inverse has to cancel from either side.
        EXPECT_TRUE(isIdentity(m * inverse(m), 1e-4f));
    }
}

TEST(Mat4, SingularInverseGivesIdentity) {
    // Scaling y by 0 flattens space and cannot be undone. The fallback must be exactly the
    // identity, hence the tolerance of 0.
    EXPECT_TRUE(isIdentity(inverse(Mat4::scale({1, 0, 1})), 0));
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
    Vec3 position{1, 2, 3}, factors{2, 3, 4}, point{1, 1, -1};
    Quat rotation = Quat::fromEuler(10, 80, -30);
    // Unequal factors make the order visible: the point is first scaled to (2, 3, -4), then
    // turned, then moved.
    Vec3 expected = position + rotation * scale(factors, point);
    EXPECT_TRUE(near(Mat4::trs(position, rotation, factors) * point, expected, 1e-5f));
    // Matrices apply from right to left, so the scale stands last in the product.
    Mat4 composed = Mat4::translation(position) * Mat4::fromQuat(rotation) * Mat4::scale(factors);
    EXPECT_TRUE(near(composed * point, expected, 1e-5f));
}

TEST(Mat4, FromQuatRotatesLikeTheQuaternion) {
    Random random(11);
    for (int i = 0; i < 100; ++i) {
        Quat q = random.rotation();
        Vec3 v = random.insideUnitSphere() * 10;
        // ASSERT ends the test at the first bad sample instead of reporting up to a hundred.
        ASSERT_TRUE(near(Mat4::fromQuat(q) * v, q * v, 1e-5f));
    }
}

TEST(Mat4, ViewPutsTheCameraAtTheOriginLookingAlongZ) {
    Vec3 eye{5, 3, -2};
    Quat rotation = Quat::fromEuler(25, 135, 10);
    Mat4 view = Mat4::view(eye, rotation);
    EXPECT_TRUE(near(view * eye, Vec3::zero(), 1e-5f));
    // A point 7 units ahead of the camera must come out at z +7, so view space looks along
    // positive z.
    EXPECT_TRUE(near(view * (eye + rotation * Vec3{0, 0, 7}), {0, 0, 7}, 1e-5f));
    EXPECT_TRUE(near(view * (eye + rotation * Vec3::up()), Vec3::up(), 1e-5f));
    // The view is the inverse of the camera's own placement at scale one; this checks the whole
    // matrix, not just sample points.
    EXPECT_TRUE(isIdentity(view * Mat4::trs(eye, rotation, Vec3::one()), 1e-5f));
}

TEST(Mat4, PerspectiveMapsTheFrustumToClipSpace) {
    const float fovY = 60, aspect = 2, nearPlane = 0.5f, farPlane = 200;
    Mat4 projection = Mat4::perspective(fovY, aspect, nearPlane, farPlane);
    // Half the height of the view at distance 1: tan 30° is about 0.577. At distance 10 the top
    // edge is at 5.77 and, with aspect 2, the right edge at 11.55.
    float halfHeight = std::tan(degToRad(fovY) * 0.5f);
    // Taken from the projection itself, so the two rows that use it test only x and y. Depth is
    // tested by the near and far rows, which map to -1 and 1, and by the comparisons at the end.
    float depthAt10 = (projection * Vec3{0, 0, 10}).z;
    struct Case {
        Vec3 viewPoint, ndc;
    } cases[] = {
        {{0, 0, nearPlane}, {0, 0, -1}},
        {{0, 0, farPlane}, {0, 0, 1}},
        {{0, halfHeight * 10, 10}, {0, 1, depthAt10}},
        {{aspect * halfHeight * 10, -halfHeight * 10, 10}, {1, -1, depthAt10}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(projection * c.viewPoint, c.ndc, 1e-4f)) << c.viewPoint;
    }
    // Depth grows with distance, so the depth test keeps the nearer surface.
    EXPECT_GT(depthAt10, -1.0f);
    EXPECT_LT(depthAt10, (projection * Vec3{0, 0, 11}).z);
}

} // namespace
} // namespace engine
