// Tests of Random: a pinned sequence, bounds of every draw and the spread of directions.
#include "engine/math/Random.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

TEST(Random, FixedSeedGivesPinnedSequence) {
    // Pinned so that a change to the generator, which would change every replay, is noticed.
    Random random(1);
    const uint32_t expected[] = {1412771199u, 1791099446u, 124312908u, 1968572995u};
    for (uint32_t value : expected)
        EXPECT_EQ(random.next(), value);

    Random floats(1);
    EXPECT_FLOAT_EQ(floats.value(), (1412771199u >> 8) / 16777215.0f);
    EXPECT_EQ(floats.range(0, 100), static_cast<int>(1791099446u % 100));
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random a(42), b(7);
    std::vector<uint32_t> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(a.next());
    b.seed(42);
    a.seed(42);
    for (uint32_t value : first) {
        ASSERT_EQ(a.next(), value);
        ASSERT_EQ(b.next(), value);
    }
    Random neighbour(43);
    EXPECT_NE(neighbour.next(), first[0]);
}

TEST(Random, IntRangeExcludesMax) {
    struct Case {
        int min, max;
    } cases[] = {{0, 10}, {-5, 5}, {-10, -7}, {3, 4}};
    Random random(5);
    for (const Case& c : cases) {
        std::vector<int> seen(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int value = random.range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++seen[static_cast<size_t>(value - c.min)];
        }
        for (int count : seen)
            EXPECT_GT(count, 0) << "a value in [" << c.min << ", " << c.max << ")";
    }
}

TEST(Random, IntRangeEdgeBounds) {
    Random random(9);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 2), 7);
    for (int i = 0; i < 1000; ++i) {
        int wide = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, ValueReachesBothEnds) {
    // Seeds found by search whose first draw is the lowest and the highest possible one.
    EXPECT_EQ(Random(10483741).value(), 0.0f);
    EXPECT_EQ(Random(6789416).value(), 1.0f);
    EXPECT_EQ(Random(10483741).range(-3.0f, 8.0f), -3.0f);
    EXPECT_EQ(Random(6789416).range(-3.0f, 8.0f), 8.0f);
}

TEST(Random, IntRangeIsUnbiasedOverWideSpans) {
    // A span of 3 * 2^30: a bare modulo of 32-bit draws would hit its lowest third half the time.
    const int min = -1610612736, max = 1610612736, third = 1 << 30;
    Random random(8);
    int low = 0;
    const int count = 6000;
    for (int i = 0; i < count; ++i) {
        if (random.range(min, max) < min + third) ++low;
    }
    EXPECT_NEAR(low / float(count), 1.0f / 3, 0.03f);
}

TEST(Random, FloatRangeIncludesBothEndsAndNothingBeyond) {
    Random random(2);
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 200; ++i) {
        float value = random.range(lo, hi);
        ASSERT_TRUE(value == lo || value == hi) << value;
        sawLo |= value == lo;
        sawHi |= value == hi;
    }
    EXPECT_TRUE(sawLo && sawHi);

    struct Case {
        float min, max;
    } cases[] = {{-10, 10}, {0, 0}, {5, -5}, {1e6f, 1e6f + 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            float value = random.range(c.min, c.max);
            ASSERT_GE(value, std::fmin(c.min, c.max));
            ASSERT_LE(value, std::fmax(c.min, c.max));
        }
    }
    for (int i = 0; i < 2000; ++i) {
        float value = random.value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, InsideUnitSphereFillsTheBall) {
    Random random(4);
    Vec3 sum{};
    int innerHalf = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        Vec3 p = random.insideUnitSphere();
        ASSERT_LE(lengthSquared(p), 1.0f);
        sum += p;
        if (length(p) < 0.5f) ++innerHalf;
    }
    EXPECT_TRUE(near(sum / count, Vec3::zero(), 0.02f));
    // The inner half radius holds an eighth of the volume.
    EXPECT_NEAR(innerHalf / float(count), 0.125f, 0.01f);
}

TEST(Random, RotationsPointEverywhereEvenly) {
    Random random(6);
    const int count = 20000;
    int bins[4] = {};
    Vec3 sum{};
    for (int i = 0; i < count; ++i) {
        Quat q = random.rotation();
        ASSERT_NEAR(dot(q, q), 1, 1e-5f);
        Vec3 direction = q * Vec3::forward();
        sum += direction;
        // On a uniform sphere the height is uniform in -1..1, so equal-height bands fill evenly.
        ++bins[std::min(3, static_cast<int>((direction.y + 1) * 2))];
    }
    EXPECT_TRUE(near(sum / count, Vec3::zero(), 0.02f));
    for (int bin : bins)
        EXPECT_NEAR(bin / float(count), 0.25f, 0.015f);
}

} // namespace
} // namespace engine
