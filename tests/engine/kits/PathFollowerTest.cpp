// The waypoint path follower: visiting order per mode, pace, facing, pause and resume.
#include "KitControlsTestSupport.h"

namespace kitstest {
namespace {

using engine::PathFollower;
using engine::PathMode;
using engine::Vec3;

// Walks an object along three waypoints in fixed frames and compares headings, positions, facing
// and animation state with figures worked out from the pace. walker() sets up the scene and
// remembers the animator, which the tests read beside the follower it returns. At 5 m per second a
// 10 m leg takes 2 seconds, or 120 frames. Because animator points into the latest walker, it is
// of use only while that object lives.
class PathFollowerTest : public KitControlsTest {
  protected:
    // A walker at the first waypoint; the waypoints are 10 m apart: (0,0,0), (10,0,0), (10,0,10).
    PathFollower& walker(PathMode mode, bool withGap = false) {
        const Vec3 spots[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        engine::SceneObject& o = world.createObject("shooter");
        animator = &o.addComponent<engine::Animator>();
        auto& path = o.addComponent<PathFollower>();
        for (const Vec3& spot : spots) {
            path.waypoints.emplace_back(&object("waypoint", spot));
            // The gap goes in after the first waypoint, which shifts the other two to indices 2
            // and 3; hence the headings 0, 2, 3 in the gap case.
            if (withGap && path.waypoints.size() == 1) path.waypoints.emplace_back(nullptr);
        }
        path.pathMode = mode;
        path.speed = 5;
        // Zero means turning at once, not never turning: the pace test expects the full new
        // heading on each leg.
        path.turnDegreesPerSecond = 0;
        // Started last, when the waypoints and settings are already in place.
        world.start(o);
        return path;
    }
    engine::Animator* animator = nullptr;
};

struct OrderCase {
    const char* label;
    PathMode mode;
    bool withGap;
    std::vector<int> headings; // currentWaypoint, each time it changes
};

TEST_F(PathFollowerTest, VisitsTheWaypointsInOrderForEachMode) {
    const OrderCase cases[] = {
        {"loop", PathMode::Loop, false, {0, 1, 2, 0, 1, 2}},
        {"ping-pong", PathMode::PingPong, false, {0, 1, 2, 1, 0, 1}},
        {"once stops at the end", PathMode::Once, false, {0, 1, 2}},
        {"an unset waypoint is skipped", PathMode::Loop, true, {0, 2, 3, 0, 2, 3}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.label);
        PathFollower& path = walker(c.mode, c.withGap);
        std::vector<int> seen;
        // The limit of 840 frames, 14 seconds, ends a walk that gets stuck. The longest case, a
        // loop with a 14.1 m diagonal back to the start, shows its sixth heading after about 9
        // seconds.
        for (int i = 0; i < 60 * 14 && seen.size() < c.headings.size(); ++i) {
            // Recorded before stepping, so the heading 0 that the walker starts with is included.
            if (seen.empty() || seen.back() != path.currentWaypoint())
                seen.push_back(path.currentWaypoint());
            frames(1);
        }
        EXPECT_EQ(seen, c.headings);
        if (c.mode == PathMode::Once) {
            // The loop above ends as soon as heading 2 appears, with the last 10 m still to walk.
            // Four seconds cover those 2 seconds and leave time to show that the walker stays put.
            frames(240);
            EXPECT_TRUE(near(path.object().position(), {10, 0, 10}, 1e-4f))
                << "rests on the last waypoint";
            EXPECT_EQ(animator->currentState(), "idle");
        }
        // The old walker is removed before the next case creates its own, and flushing makes that
        // happen now instead of in a later frame.
        world.destroy(path.object());
        world.flushDestruction();
    }
}

TEST_F(PathFollowerTest, WalksAtItsSpeedFacingTheWayItGoes) {
    PathFollower& path = walker(PathMode::Loop);
    engine::SceneObject& self = path.object();
    frames(60); // 5 m along the first leg
    EXPECT_TRUE(near(self.position(), {5, 0, 0}, 1e-3f));
    EXPECT_NEAR(engine::deltaAngle(self.eulerAngles().y, 90), 0, 0.01f);
    // 90 frames make 7.5 m, which is 5 to the corner and 2.5 beyond. One frame covers about 0.083
    // m, far more than the tolerance, so even a single frame lost at the corner would fail.
    frames(90); // round the corner: 5 m to (10,0,0), then 2.5 m toward (10,0,10)
    EXPECT_TRUE(near(self.position(), {10, 0, 2.5f}, 1e-3f));
    EXPECT_NEAR(engine::deltaAngle(self.eulerAngles().y, 0), 0, 0.01f);
}

TEST_F(PathFollowerTest, PauseStopsAndShowsIdleResumeGoesOnAndShowsWalk) {
    PathFollower& path = walker(PathMode::Loop);
    frames(30);
    EXPECT_EQ(animator->currentState(), "walk");
    // The idle state is expected from the call itself, with no frame in between.
    path.pause();
    EXPECT_TRUE(path.isPaused());
    EXPECT_EQ(animator->currentState(), "idle");
    const Vec3 stoppedAt = path.object().position();
    frames(60);
    EXPECT_EQ(path.object().position(), stoppedAt);

    // Stands for a shooter that plays its own animation while paused; a second pause() must not
    // put idle over it.
    animator->play("shoot");
    path.pause(); // asked again every frame by the shooters: no replay
    EXPECT_EQ(animator->currentState(), "shoot");

    path.resume();
    EXPECT_FALSE(path.isPaused());
    EXPECT_EQ(animator->currentState(), "walk");
    frames(30);
    // Half a second at 5 m per second. The 60 paused frames are not caught up.
    EXPECT_TRUE(near(path.object().position(), stoppedAt + Vec3{2.5f, 0, 0}, 1e-3f));
}

TEST_F(PathFollowerTest, BadSettingsStandStill) {
    PathFollower& path = walker(PathMode::Loop);
    // A speed that is not a number would spoil the position for good if it were ever multiplied
    // in, so the walker must not move at all.
    path.speed = std::nanf("");
    frames(10);
    EXPECT_EQ(path.object().position(), (Vec3{0, 0, 0}));
    path.speed = 5;
    // The list keeps its length but each entry is unset, so a search for the next usable waypoint
    // has to end without finding one.
    for (auto& w : path.waypoints)
        w = nullptr;
    frames(10);
    EXPECT_EQ(path.object().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace kitstest
