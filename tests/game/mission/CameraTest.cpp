// The follow camera's damped heading and height and its target switches; the z follower.
#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/TargetFollow.h"
#include "tests/game/mission/MissionTestSupport.h"

namespace missiontest {
namespace {

// A main camera with SmoothFollow and a target standing at `at` with heading `heading`.
class FollowTest : public MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        target = &world.createObject("target");
        camera = &world.createObject("camera");
        camera->setTag("MainCamera");
        follow = &camera->addComponent<SmoothFollow>();
        follow->target = target;
        // The tests' numbers build on this 10 and 4: a target at the origin with heading 0 puts
        // the camera's goal at (0, 4, -10).
        follow->distance = 10;
        follow->height = 4;
        other = &world.createObject("other");
        world.start(std::vector<engine::SceneObject*>{target, camera, other});
    }
    void place(engine::SceneObject& o, engine::Vec3 at, float heading) {
        o.setPosition(at);
        o.setRotation(engine::Quat::fromEuler(0, heading, 0));
    }
    // The frame length is a parameter because the damping is per second: the share of a gap closed
    // in one frame depends on it.
    void frames(int count, float seconds) {
        for (int i = 0; i < count; ++i)
            world.step(seconds);
    }
    float cameraHeading() const { return camera->eulerAngles().y; }
    // Where the camera stands horizontally, as a heading seen from the target.
    float headingFromTarget(const engine::SceneObject& of) const {
        // Height is left out. With x before z, atan2 gives 0 along +z and 90 along +x, the same
        // sense as the engine's heading, so the result compares directly with cameraHeading().
        const engine::Vec3 back = of.position() - camera->position();
        return engine::radToDeg(std::atan2(back.x, back.z));
    }

    engine::World world;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* other = nullptr;
    SmoothFollow* follow = nullptr;
};

TEST_F(FollowTest, ATurnFrom350To10DegreesTakesTheShorterWay) {
    follow->rotationDamping = 6; // a tenth of the gap per frame at 60 frames a second
    place(*target, {0, 0, 0}, 350);
    // Each frame leaves 0.9 of the gap, so after 200 frames nothing measurable remains and the
    // turn starts from a settled 350.
    frames(200, 1.0f / 60);
    ASSERT_NEAR(engine::deltaAngle(cameraHeading(), 350), 0, 0.01f);
    place(*target, {0, 0, 0}, 10);
    frames(1, 1.0f / 60);
    // The shorter way is 20 degrees, a tenth of it 2, which gives 352. Blending the plain numbers
    // 350 and 10 would close a tenth of 340 and go 34 back.
    EXPECT_NEAR(engine::deltaAngle(350, cameraHeading()), 2, 0.01f) << "2 degrees on, not 34 back";
    // Position and rotation must use the same damped heading, or the camera would stand on one
    // line and look along another.
    EXPECT_NEAR(engine::deltaAngle(headingFromTarget(*target), cameraHeading()), 0, 0.01f);
    float previous = 2;
    for (int i = 0; i < 100; ++i) {
        frames(1, 1.0f / 60);
        const float turned = engine::deltaAngle(350, cameraHeading());
        // The turn may only go forward, apart from rounding, and by the next check may not pass
        // the full 20 degrees.
        ASSERT_GE(turned, previous - 1e-4f) << "frame " << i;
        ASSERT_LE(turned, 20 + 1e-3f) << "frame " << i;
        previous = turned;
    }
    EXPECT_NEAR(previous, 20, 0.01f);
}

// With the defaults at 30 frames a second the heading closes at once and the height by a tenth.
TEST_F(FollowTest, DefaultsSwingStraightBehindButRiseGradually) {
    // Attached to no object; it only supplies the default damping values.
    SmoothFollow defaults;
    follow->rotationDamping = defaults.rotationDamping;
    follow->heightDamping = defaults.heightDamping;
    place(*target, {5, 0, 5}, 0);
    frames(120, 1.0f / 30);
    const float settledHeight = camera->position().y;
    ASSERT_NEAR(settledHeight, 4, 1e-3f);

    place(*target, {5, 10, 5}, 90);
    frames(1, 1.0f / 30);
    EXPECT_NEAR(engine::deltaAngle(cameraHeading(), 90), 0, 1e-3f);
    // The wanted height rises by 10 with the target, and one frame closes a tenth of that.
    EXPECT_NEAR(camera->position().y, settledHeight + 1, 1e-3f);
    EXPECT_NEAR(camera->position().x, 5 - 10, 1e-3f) << "10 units behind a target facing +x";
    EXPECT_NEAR(camera->position().z, 5, 1e-3f);
    // The camera is now at (-5, 5, 5) and the target at (5, 10, 5), so it must look up along (10,
    // 5, 0): the look direction follows the actual, still lagging height.
    EXPECT_TRUE(engine::approximatelyEqual(
        camera->rotation(), engine::Quat::lookRotation(target->position() - camera->position()),
        1e-2f))
        << "looks at the target";
}

TEST_F(FollowTest, ASwitchJumpsToTheNewDistanceAndGlidesToTheNewHeight) {
    place(*target, {0, 0, 0}, 0);
    place(*other, {100, 0, 0}, 0);
    frames(120, 1.0f / 30);
    // The call only changes what is followed and how; the camera moves in the next frame's late
    // step.
    follow->CameraSwitch(other, 44, 10);
    EXPECT_NEAR(camera->position().x, 0, 1e-3f) << "nothing moves before the late step";
    frames(1, 1.0f / 30);
    // Distance is not damped, and both targets have heading 0, so x and z land on the new goal in
    // one frame. Only the height glides, from 4 to 4.6.
    EXPECT_NEAR(camera->position().x, 100, 1e-3f);
    EXPECT_NEAR(camera->position().z, -44, 1e-3f);
    EXPECT_NEAR(camera->position().y, 4 + (10 - 4) * 0.1f, 1e-3f);
    frames(120, 1.0f / 30);
    EXPECT_NEAR(camera->position().y, 10, 1e-3f);
}

// A target climbing at 50 units a second leaves the damped height 50/60 x 0.95/0.05 = 15.8 units
// behind at 60 frames a second, below the target; with a lag limit the camera stays that close to
// its wanted height, above the target, both climbing and diving.
TEST_F(FollowTest, ALagLimitKeepsTheCameraAboveAClimbingTarget) {
    struct Case {
        const char* what;
        float limit;
        float speed;
        // Positive when the camera hangs below its wanted height, negative when it is above, as in
        // a dive.
        float expectedBelowWanted;
    };
    // A limit of 0 means no limit. The slow climb moves 0.1 a frame and settles 0.1 x 0.95/0.05 =
    // 1.9 behind, under the limit of 3, so the limit must not alter it.
    const Case cases[] = {{"no limit", 0, 50, 15.83f},
                          {"limit 3 climbing", 3, 50, 3},
                          {"limit 3 diving", 3, -50, -3},
                          {"slow climb under the limit", 3, 6, 1.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        follow->maxHeightLag = c.limit;
        place(*target, {0, 500, 0}, 0);
        // The camera carries over from the case before, far from the new start. In 240 frames
        // 0.95^240 of that gap is left, about 5 in a million.
        frames(240, 1.0f / 60);
        for (int i = 0; i < 240; ++i) {
            // The target moves before the step, so the lag is measured after the camera has closed
            // its share; the 0.95 in the expected value comes from this order.
            target->setPosition(target->position() + engine::Vec3{0, c.speed / 60, 0});
            frames(1, 1.0f / 60);
        }
        const float wanted = target->position().y + follow->height;
        EXPECT_NEAR(wanted - camera->position().y, c.expectedBelowWanted, 0.2f);
    }
}

TEST_F(FollowTest, WithoutATargetOrDisabledTheCameraStaysPut) {
    LogCapture log;
    place(*target, {0, 0, 0}, 0);
    // Away from the follow goal, so a single frame of following would show as a move.
    place(*camera, {1, 2, 3}, 45);
    follow->target = nullptr;
    frames(5, 1.0f / 60);
    EXPECT_EQ(camera->position(), (engine::Vec3{1, 2, 3}));

    follow->target = target;
    // Only the component's reference is tested after this; the fixture's own pointer is not used
    // again.
    world.destroy(*target);
    world.flushDestruction();
    frames(5, 1.0f / 60);
    EXPECT_EQ(camera->position(), (engine::Vec3{1, 2, 3})) << "a destroyed target reads as none";

    // A live target again, so only the disabled component can be what holds the camera.
    follow->target = other;
    follow->setEnabled(false);
    frames(5, 1.0f / 60);
    EXPECT_EQ(camera->position(), (engine::Vec3{1, 2, 3}));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(FollowTest, PresetsAndCameraSwitchPickTheTargetDistanceAndHeight) {
    engine::SceneObject& a = world.createObject("a");
    engine::SceneObject& b = world.createObject("b");
    engine::SceneObject& c = world.createObject("c");
    follow->playercam = &a;
    follow->playercam1 = &b;
    follow->truck_camrotation = &c;
    struct Case {
        const char* operation;
        std::vector<engine::Value> arguments;
        engine::SceneObject* followed;
        float distance, height;
    };
    // Each row differs from the state before it in target, distance and height, so an operation
    // that did nothing fails. The last row passes its object as a handle and its height as an
    // integer, which must still arrive as 10.
    const Case cases[] = {
        {"player_cams", {}, &a, 0, 0},
        {"player_cams1", {}, &b, 9, 3},
        {"Truck_Cam_rotation", {}, &c, 4.52f, 1.79f},
        {"CameraSwitch", {engine::ObjectHandle{other->handle()}, 20.0f, 10}, other, 20, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.operation);
        const engine::OperationInfo* preset = follow->type().findOperation(k.operation);
        ASSERT_NE(preset, nullptr) << "scene buttons and scenarios call it by name";
        world.invokeOperation(*follow, *preset, k.arguments);
        EXPECT_EQ(follow->target.get(), k.followed);
        EXPECT_FLOAT_EQ(follow->distance, k.distance);
        EXPECT_FLOAT_EQ(follow->height, k.height);
    }
}

// A camera on its target (the mission view's distance 0, height 0) has nothing to look along.
TEST_F(FollowTest, ACameraOnItsTargetKeepsAValidRotation) {
    place(*target, {3, 1, 3}, 30);
    follow->distance = 0;
    follow->height = 0;
    frames(240, 1.0f / 60);
    EXPECT_NEAR(engine::length(camera->position() - target->position()), 0, 1e-3f);
    // With camera and target at one point the look direction has no length, and normalising it
    // would divide by zero and put NaN into the rotation.
    const engine::Quat q = camera->rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                std::isfinite(q.w));
}

// A wall between the target and the camera's goal: 10 behind and 4 above a target at the origin
// heading +z, so the goal is (0, 4, -10) and the wall stands across the line at z = -6.
TEST_F(FollowTest, AWallInTheWayPullsTheCameraInFrontOfItAndItEasesBackOut) {
    engine::registerPhysicsComponents();
    // Declared in the test, so it is destroyed before the fixture's world that it refers to.
    engine::PhysicsWorld physics(world);
    place(*target, {0, 0, 0}, 0);
    frames(600, 1.0f / 60);
    ASSERT_NEAR(engine::distance(camera->position(), {0, 4, -10}), 0, 1e-3f);

    engine::SceneObject& wall = world.createObject("wall");
    wall.setPosition({0, 2, -6});
    wall.addComponent<engine::BoxCollider>().setSize({20, 20, 1});
    world.start(wall);
    frames(1, 1.0f / 60);
    // In front of the wall's near face (z = -5.5) along the line, in the first frame.
    const float along = engine::length(camera->position());
    // The line to the goal is 10.77 long and drops 10 in z, so the near face at 5.5 lies 5.92
    // along it. The camera must stop between 4.92 and 5.92.
    const float faceAlong = 5.5f * engine::length(engine::Vec3{0, 4, -10}) / 10;
    EXPECT_LT(along, faceAlong);
    EXPECT_GT(along, faceAlong - 1);
    EXPECT_NEAR(camera->position().x, 0, 1e-3f);
    EXPECT_NEAR(camera->position().y / -camera->position().z, 0.4f, 1e-3f) << "on the line";
    // The pull-in changes only where the camera stands; the settings must survive, or it could not
    // ease back out to its goal.
    EXPECT_EQ(follow->distance, 10);
    EXPECT_EQ(follow->height, 4);
    frames(30, 1.0f / 60);
    EXPECT_NEAR(engine::length(camera->position()), along, 1e-3f) << "held while blocked";

    wall.setActive(false);
    frames(1, 1.0f / 60);
    const float firstOut = engine::length(camera->position());
    EXPECT_GT(firstOut, along);
    // The first frame out must stay at least half a unit short of the full 10.77.
    EXPECT_LT(firstOut, engine::length(engine::Vec3{0, 4, -10}) - 0.5f) << "eased, not a jump";
    frames(180, 1.0f / 60);
    EXPECT_NEAR(engine::distance(camera->position(), {0, 4, -10}), 0, 1e-2f);
}

class TargetFollowTest : public MissionTest {};

TEST_F(TargetFollowTest, SettlesOnAStillTargetsZWithoutPassingIt) {
    engine::World world;
    engine::SceneObject& followed = world.createObject("followed");
    followed.setPosition({7, 8, 10});
    engine::SceneObject& mover = world.createObject("mover");
    mover.setPosition({1, 2, 0});
    auto& glide = mover.addComponent<TargetFollow>();
    glide.targetToFollow = &followed;
    world.start(std::vector<engine::SceneObject*>{&followed, &mover});

    // One physics step a frame; a critically damped spring from rest covers
    // 1 - (1 + wt) e^-wt of the way, w = 2 / dampTime: about 63 % after 0.16 s.
    float previous = 0;
    for (int step = 1; step <= 50; ++step) {
        world.step(0.02f);
        const engine::Vec3 p = mover.position();
        ASSERT_GE(p.z, previous) << "step " << step;
        ASSERT_LE(p.z, 10.0f) << "step " << step;
        // Compared exactly, since x and y must be left untouched while z glides.
        ASSERT_EQ(p.x, 1.0f);
        ASSERT_EQ(p.y, 2.0f);
        if (step == 8) {
            // Step 8 is 0.16 s in, and 63 % of the 10 units is 6.3.
            EXPECT_NEAR(p.z, 6.3f, 0.5f) << "paced by dampTime and the physics step";
        }
        previous = p.z;
    }
    EXPECT_NEAR(mover.position().z, 10, 0.01f) << "at rest within a second";
    EXPECT_EQ(fieldValue<engine::Vec3>(glide, "velocity").x, 0.0f);
}

TEST_F(TargetFollowTest, FollowsOnlyInPhysicsStepsSoAFrozenGameHoldsIt) {
    engine::World world;
    engine::SceneObject& followed = world.createObject("followed");
    followed.setPosition({0, 0, 10});
    engine::SceneObject& mover = world.createObject("mover");
    mover.addComponent<TargetFollow>().targetToFollow = &followed;
    world.start(std::vector<engine::SceneObject*>{&followed, &mover});
    // With time stopped no physics step runs, although 30 frames do; a follower moved per frame
    // would leave z = 0 here.
    world.setTimeScale(0);
    for (int i = 0; i < 30; ++i)
        world.step(1.0f / 60);
    EXPECT_EQ(mover.position().z, 0.0f);
}

} // namespace
} // namespace missiontest
