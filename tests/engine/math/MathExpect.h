// Tolerant comparisons of math types for the math tests, with readable failure messages.
#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Prints vectors and quaternions and compares them within a tolerance. The comparisons return an
// AssertionResult, so a failed EXPECT_TRUE shows both values instead of just "false".
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

// The tolerance applies to each component separately and includes the limit itself. A component
// that is not a number fails, because its comparison is false.
inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Compares the rotations, not the components, so q and -q count as the same. The message gives the
// angle between them, in the unit of the tolerance.
inline ::testing::AssertionResult sameRotation(Quat actual, Quat expected, float epsDegrees) {
    if (approximatelyEqual(actual, expected, epsDegrees)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                         << angle(actual, expected) << " degrees";
}

} // namespace engine
