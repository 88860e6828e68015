// Distance fall-off and panning from the listener's right vector.
#include <gtest/gtest.h>

#include "engine/audio/Spatial.h"

using namespace engine;

// Checks the gain over distance and the left/right placement of a sound with tables of cases that
// run through the same assertions. The first three tests cover distanceGain: its two ends, its
// shape between them, and a range with no width. The last two cover direction: panFor turns a
// listener and a source into a signed pan, and stereoGains turns a pan into a gain for each ear.
// The tests share no state.
TEST(Falloff, FullInsideMinSilentBeyondMaxAndFallingBetween) {
    struct Case {
        float minDistance, maxDistance;
        Rolloff rolloff;
    };
    // The rows with a minimum of 0 rule out a bare min / distance for the inverse curve: it would
    // be 0 at every distance above 0, and the loop below wants a gain above 0 there.
    const Case cases[] = {
        {1, 500, Rolloff::Inverse}, {1, 500, Rolloff::Linear}, {10, 40, Rolloff::Inverse},
        {10, 40, Rolloff::Linear},  {0, 20, Rolloff::Inverse}, {0, 20, Rolloff::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minDistance << ".." << c.maxDistance << " rolloff "
                                        << static_cast<int>(c.rolloff));
        EXPECT_EQ(distanceGain(0, c.minDistance, c.maxDistance, c.rolloff), 1.0f);
        EXPECT_EQ(distanceGain(c.minDistance, c.minDistance, c.maxDistance, c.rolloff), 1.0f);
        // Exactly 0 at the maximum, for the inverse curve too, though min / max alone would still
        // be audible there.
        EXPECT_EQ(distanceGain(c.maxDistance, c.minDistance, c.maxDistance, c.rolloff), 0.0f);
        EXPECT_EQ(distanceGain(c.maxDistance * 3, c.minDistance, c.maxDistance, c.rolloff), 0.0f);
        // Starting at 1 makes the first step past the minimum already quieter, and the strict
        // comparison allows no plateau.
        float previous = 1;
        for (int i = 1; i < 100; ++i) {
            const float d =
                c.minDistance + (c.maxDistance - c.minDistance) * static_cast<float>(i) / 100.0f;
            const float g = distanceGain(d, c.minDistance, c.maxDistance, c.rolloff);
            EXPECT_LT(g, previous) << "at " << d;
            EXPECT_GT(g, 0.0f) << "at " << d;
            previous = g;
        }
    }
}

TEST(Falloff, InverseHalvesWithEachDoublingAndLinearFallsEvenly) {
    struct Case {
        float distance, minDistance, maxDistance;
        Rolloff rolloff;
        float gain;
    };
    // The inverse figures fit min / distance shifted and scaled to reach 0 at the maximum: (1/2 -
    // 1/1000) / (1 - 1/1000) = 0.4995.
    const Case cases[] = {
        {2, 1, 1000, Rolloff::Inverse, 0.4995f},    {4, 1, 1000, Rolloff::Inverse, 0.2492f},
        {20, 10, 10000, Rolloff::Inverse, 0.4995f}, {50.5f, 1, 100, Rolloff::Linear, 0.5f},
        {25, 10, 40, Rolloff::Linear, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(distanceGain(c.distance, c.minDistance, c.maxDistance, c.rolloff), c.gain, 1e-3)
            << c.distance << " in " << c.minDistance << ".." << c.maxDistance;
    }
}

// With no width between the two distances, dividing by max - min would be dividing by 0.
TEST(Falloff, AMaxNotBeyondMinIsAStep) {
    EXPECT_EQ(distanceGain(4, 5, 5, Rolloff::Inverse), 1.0f);
    EXPECT_EQ(distanceGain(6, 5, 5, Rolloff::Linear), 0.0f);
    EXPECT_EQ(distanceGain(6, 5, 2, Rolloff::Inverse), 0.0f);
}

TEST(Pan, FollowsTheListenersRightVector) {
    struct Case {
        Listener listener;
        Vec3 source;
        int sign; // -1 left, 0 centre, 1 right
    };
    const Listener facingForward{{0, 0, 0}, {1, 0, 0}};
    const Listener turnedAround{{0, 0, 0}, {-1, 0, 0}}; // facing -z: +x is on the left
    // Right is -z here, so from z = 5 a source at z = 0 lies 5 to the right and one at z = 9 lies
    // 4 to the left.
    const Listener offCentre{{10, 2, 5}, {0, 0, -1}};
    const Case cases[] = {
        {facingForward, {5, 0, 0}, 1}, {facingForward, {-5, 0, 0}, -1},
        {facingForward, {0, 0, 9}, 0}, {facingForward, {0, 0, -9}, 0},
        {facingForward, {0, 0, 0}, 0}, {turnedAround, {5, 0, 0}, -1},
        {turnedAround, {-5, 0, 3}, 1}, {offCentre, {10, 2, 0}, 1},
        {offCentre, {10, 2, 9}, -1},
    };
    for (const Case& c : cases) {
        const float pan = panFor(c.listener, c.source);
        SCOPED_TRACE(testing::Message() << "source " << c.source.x << "," << c.source.y << ","
                                        << c.source.z << " pan " << pan);
        // One centre row puts the source on the listener, where the direction has no length; a NaN
        // pan would fail here.
        if (c.sign == 0)
            EXPECT_NEAR(pan, 0, 1e-6);
        else
            EXPECT_GT(pan * static_cast<float>(c.sign), 0.5f);
        EXPECT_LE(std::abs(pan), 1.0f);
    }
}

TEST(Pan, StereoGainsKeepTheNearSideFullAndDimTheFarSide) {
    const StereoGains centre = stereoGains(0), right = stereoGains(1), left = stereoGains(-0.5f);
    EXPECT_EQ(centre.left, 1.0f);
    EXPECT_EQ(centre.right, 1.0f);
    EXPECT_EQ(right.right, 1.0f);
    EXPECT_LT(right.left, 0.5f);
    EXPECT_GT(right.left, 0.0f);
    EXPECT_EQ(left.left, 1.0f);
    // Half left dims the far ear less than full right does, so the dimming grows with the size of
    // the pan.
    EXPECT_GT(left.right, right.left);
    EXPECT_LT(left.right, 1.0f);
}
