// Tweens of anchored positions: easing curves, unscaled time, landing, replacing and cancelling.
#include <cmath>

#include "KitControlsTestSupport.h"

namespace kitstest {
namespace {

using engine::Ease;
using engine::TweenDef;
using engine::Vec3;

// Checks the easing curves on their own, then steps a world and follows a tweened element's
// anchored position frame by frame. element() builds a canvas with one button, whose RectTransform
// is both the tween's target and what the tests read. A tween takes a duration, an ease, a flag
// for unscaled time and a completion callback; the callbacks count their calls, so a missing or
// repeated completion shows up.
class TweenTest : public KitControlsTest {
  protected:
    engine::RectTransform& element(Vec3 at) {
        engine::SceneObject& root = canvas();
        engine::SceneObject& button = world.createObject("button", &root);
        auto& rect = button.addComponent<engine::RectTransform>();
        rect.anchoredPosition = at;
        world.start(root);
        return rect;
    }
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // The value 9 is no named ease. It has to behave like InOut, which the last check of this test
    // confirms at a quarter of the way.
    for (Ease ease : {Ease::InOut, Ease::Linear, Ease::Spring, static_cast<Ease>(9)}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(engine::applyEase(ease, 0), 0.0f);
        EXPECT_EQ(engine::applyEase(ease, 1), 1.0f);
        EXPECT_EQ(engine::applyEase(ease, -2), 0.0f);
        EXPECT_EQ(engine::applyEase(ease, 7), 1.0f);
        // Progress that is not a number counts as finished, so a tween lands on its target instead
        // of writing a broken position.
        EXPECT_EQ(engine::applyEase(ease, std::nanf("")), 1.0f);
    }
    EXPECT_NEAR(engine::applyEase(Ease::InOut, 0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(engine::applyEase(static_cast<Ease>(9), 0.25f),
              engine::applyEase(Ease::InOut, 0.25f));
}

// A slide-in from the right edge: spring ease, unscaled time, the game paused.
TEST_F(TweenTest, SpringOnUnscaledTimeCompletesWhilePausedAndLandsExactly) {
    engine::RectTransform& rect = element({1572, 0, 0});
    // The world's time stands still, so only a tween on unscaled time can advance.
    world.setTimeScale(0);
    int completions = 0;
    engine::tweenAnchoredPosition(rect, {0, 0, 0},
                                  {0.5f, Ease::Spring, true, [&] { ++completions; }});
    float lowest = 1e9f;
    // Half a second is 30 frames; 29 stop just short of it.
    for (int i = 0; i < 29; ++i) {
        frames(1);
        lowest = std::min(lowest, rect.anchoredPosition.x);
    }
    EXPECT_EQ(completions, 0) << "not before its half second";
    EXPECT_LT(lowest, -20) << "the spring overshoots past the target";
    // Two frames, not one, because adding 1/60 thirty times in floats may end slightly below 0.5.
    frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rect.anchoredPosition, (Vec3{0, 0, 0}));
    // A finished tween must be gone: no second callback, and the position is left alone.
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rect.anchoredPosition, (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, ScaledTweenWaitsWhileTheGameIsPaused) {
    engine::RectTransform& rect = element({100, 0, 0});
    world.setTimeScale(0);
    engine::tweenAnchoredPosition(rect, {0, 0, 0}, {0.5f, Ease::InOut, false, {}});
    frames(60);
    EXPECT_EQ(rect.anchoredPosition, (Vec3{100, 0, 0}));
    world.setTimeScale(1);
    // The full duration is still needed here, since the 60 paused frames did not count toward it.
    frames(31);
    EXPECT_EQ(rect.anchoredPosition, (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, DefaultEaseMovesMonotonicallyThroughTheMiddleToTheTarget) {
    engine::RectTransform& rect = element({0, 0, 0});
    const Vec3 target{1572, -40, 0};
    TweenDef slow;
    slow.durationSeconds = 1.0f;
    engine::tweenAnchoredPosition(rect, target, slow);
    std::vector<Vec3> path;
    for (int i = 0; i < 61; ++i) {
        frames(1);
        path.push_back(rect.anchoredPosition);
    }
    // Stops at index 58, the 59th frame. By the 60th the tween may already have landed, where the
    // strict comparisons would no longer hold.
    for (size_t i = 1; i + 2 < path.size(); ++i) {
        EXPECT_GT(path[i].x, path[i - 1].x) << "frame " << i;
        EXPECT_LT(path[i].y, path[i - 1].y) << "frame " << i;
        EXPECT_LT(path[i].x, target.x) << "never past the target, frame " << i;
    }
    // Index 5 is the sixth frame, a tenth of the way. A linear move would be at 157 by then; the
    // limit is 15.72.
    EXPECT_LT(path[5].x, 1572 * 0.01f) << "slow start";
    EXPECT_NEAR(path[29].x, 1572 * 0.5f, 1572 * 0.01f) << "half way at half time";
    EXPECT_EQ(path.back(), target);
}

TEST_F(TweenTest, ANewMoveReplacesTheOldAndCancelStopsWithoutCompleting) {
    engine::RectTransform& rect = element({0, 0, 0});
    int first = 0, second = 0;
    engine::tweenAnchoredPosition(rect, {100, 0, 0}, {0.5f, Ease::Linear, false, [&] { ++first; }});
    frames(15);
    // Starts from wherever the first tween got to, about x 50, and takes its place; the first
    // callback must never run.
    engine::tweenAnchoredPosition(rect, {0, 50, 0}, {0.5f, Ease::Linear, false, [&] { ++second; }});
    frames(15);
    // Halfway through the second move y is near 25, so the limit of 20 proves that it was under
    // way when cancelled.
    const Vec3 halfway = rect.anchoredPosition;
    EXPECT_GT(halfway.y, 20);
    engine::cancelTween(rect);
    // Longer than either tween, so anything still running would move the element or complete.
    frames(60);
    EXPECT_EQ(rect.anchoredPosition, halfway);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);

    engine::tweenAnchoredPosition(rect, {7, 7, 7},
                                  {std::nanf(""), Ease::Spring, false, [&] { ++second; }});
    // Checked without stepping a frame: both the position and the callback come from the call
    // itself.
    EXPECT_EQ(rect.anchoredPosition, (Vec3{7, 7, 7})) << "a bad duration lands at once";
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace kitstest
