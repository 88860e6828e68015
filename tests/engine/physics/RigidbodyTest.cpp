// Rigid bodies: gravity, kinematic bodies, pushes in every mode, explosions, bad settings, sleep
// and debris.
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

// Pushes bodies through the Rigidbody calls, advances the world a fixed number of steps and
// compares speed and position with values worked out by hand. Fifty steps make one second, so this
// constant is 0.02 s and turns a force or a speed into its effect over one step. Tests that build
// a body per table row destroy it and flush the destruction before the next, so that bodies at the
// same place do not meet.
constexpr float kStep = Time::kPhysicsStepSeconds;

class RigidbodyTest : public PhysicsTest {};

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(RigidbodyTest, GravityAndKinematicDecideWhetherABodyFalls) {
    struct Row {
        bool useGravity;
        bool isKinematic;
        bool falls;
    };
    const Row rows[] = {
        {true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
    std::vector<SceneObject*> objects;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SceneObject& o = box("b" + std::to_string(i),
                             {{i * 3.0f, 10, 0}, Vec3::one(), 1, false, rows[i].useGravity});
        bodyOf(o).setKinematic(rows[i].isKinematic);
        objects.push_back(&o);
    }
    steps(50); // one second: a free fall covers about 4.9 m
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const float y = objects[i]->position().y;
        if (rows[i].falls) {
            // Adding up the speed step by step falls a little further than the formula: 9.81 *
            // 0.02 * 0.02 * (1 + ... + 50) is about 5.0 instead of 4.9. The tolerance covers that
            // difference.
            EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.15f);
            EXPECT_LT(bodyOf(*objects[i]).velocity().y, -9.0f);
        } else {
            EXPECT_EQ(y, 10.0f);
            EXPECT_EQ(bodyOf(*objects[i]).velocity(), Vec3::zero());
        }
    }
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresEveryPush) {
    SceneObject& o = box("k", {{0, 5, 0}});
    Rigidbody& rb = bodyOf(o);
    rb.setKinematic(true);
    rb.addForce({0, 1000, 0});
    rb.addForce({0, 10, 0}, ForceMode::Impulse);
    rb.addTorque({5, 5, 5}, ForceMode::Impulse);
    rb.addExplosionForce(500, {0, 4, 0}, 10, 1, ForceMode::Impulse);
    steps(10);
    // Gravity is on and there is no ground, so this also shows that a kinematic body does not
    // fall.
    EXPECT_EQ(o.position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(o.rotation(), Quat::identity());
}

TEST_F(RigidbodyTest, ImpulseOnOneKilogramBecomesItsVelocity) {
    // The debris rule throws pieces with (x, 20, z), x and z drawn from -10..10.
    const Vec3 impulses[] = {{0, 20, 0}, {-10, 20, 10}, {7.5f, 20, -3.25f}};
    for (Vec3 impulse : impulses) {
        SceneObject& o = box("piece", {{0, 3, 0}, Vec3::one(), 1, false, false});
        Rigidbody& rb = bodyOf(o);
        rb.addForce(impulse, ForceMode::Impulse);
        // An impulse changes the speed at once, before a step has run.
        expectNear(rb.velocity(), impulse, 1e-5f);
        steps(1);
        expectNear(rb.velocity(), impulse, 1e-4f);
        expectNear(o.position(), Vec3{0, 3, 0} + impulse * kStep, 1e-4f);
        world.destroy(o);
        world.flushDestruction();
    }
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAndTimeAsDocumented) {
    struct Row {
        ForceMode mode;
        float mass;
        float push;
        float speedAfterOneStep;
    };
    // A force of 50 on 2 kg accelerates by 25 and adds 0.5 in one step; as an acceleration it
    // ignores the mass and adds 1.0. An impulse of 3 on 2 kg gives 1.5, while a velocity change of
    // 3 gives 3.
    const Row rows[] = {
        {ForceMode::Force, 1, 50, 50 * kStep},        {ForceMode::Force, 2, 50, 25 * kStep},
        {ForceMode::Acceleration, 2, 50, 50 * kStep}, {ForceMode::Impulse, 2, 3, 1.5f},
        {ForceMode::VelocityChange, 2, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        SceneObject& o = box("p", {{0, 3, 0}, Vec3::one(), row.mass, false, false});
        bodyOf(o).addForce({row.push, 0, 0}, row.mode);
        steps(1);
        EXPECT_NEAR(bodyOf(o).velocity().x, row.speedAfterOneStep, 1e-4f);
        steps(1); // a force acts for one step only
        EXPECT_NEAR(bodyOf(o).velocity().x, row.speedAfterOneStep, 1e-4f);
        world.destroy(o);
        world.flushDestruction();
    }
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyAndStopsAtItsRadius) {
    struct Row {
        float distance;
        float expectedSpeed;
    };
    // Force 100, radius 10, as an impulse on 1 kg.
    const Row rows[] = {{0.5f, 95}, {2.5f, 75}, {5, 50}, {9, 10}, {10, 0}, {12, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        SceneObject& o = box("crate", {{row.distance, 3, 0}, Vec3::one(), 1, false, false});
        // The strength is 100 * (1 - distance / 10), measured to the body's position and not to
        // its nearest face: at 2.5 that is 75, although the cube's face is only 2.0 away. From 10
        // outwards there is no push.
        bodyOf(o).addExplosionForce(100, {0, 3, 0}, 10, 0, ForceMode::Impulse);
        const Vec3 v = bodyOf(o).velocity();
        EXPECT_NEAR(length(v), row.expectedSpeed, 1e-3f);
        if (row.expectedSpeed > 0) expectNear(normalized(v), {1, 0, 0}, 1e-5f);
        world.destroy(o);
        world.flushDestruction();
    }
}

TEST_F(RigidbodyTest, ExplosionUpwardModifierLiftsThePush) {
    SceneObject& o = box("crate", {{4, 0, 0}, Vec3::one(), 1, false, false});
    // Pushed from 3 m below the blast: along (4, 3, 0), at the strength of 4 m from the blast.
    bodyOf(o).addExplosionForce(100, {0, 0, 0}, 8, 3, ForceMode::Impulse);
    // 100 * (1 - 4 / 8) is 50, and the direction is (4, 3, 0) / 5. Had the lowered point, 5 m
    // away, set the strength too, the speed would be 37.5.
    expectNear(bodyOf(o).velocity(), Vec3{0.8f, 0.6f, 0} * 50, 1e-3f);
    // The default mode is a force through one step.
    SceneObject& p = box("crate2", {{0, 20, 4}, Vec3::one(), 2, false, false});
    bodyOf(p).addExplosionForce(100, {0, 20, 0}, 8);
    steps(1);
    // The falloff gives 50 again; over 0.02 s on 2 kg that is a speed of 0.5, straight along z
    // because no lift is given.
    expectNear(bodyOf(p).velocity(), Vec3{0, 0, 50 * kStep / 2}, 1e-3f);
}

TEST_F(RigidbodyTest, BadSettingsAndPushesNeverBreakTheBody) {
    struct Row {
        float mass;
        float drag;
    };
    const float nan = std::nanf("");
    // These settings are negative, zero, NaN or infinite; each body then also gets pushes that are
    // not finite and a blast with a negative radius.
    const Row rows[] = {{-5, 0}, {0, -1}, {nan, nan}, {1, INFINITY}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mass);
        SceneObject& o = box("odd", {{0, 10, 0}});
        Rigidbody& rb = bodyOf(o);
        rb.setMass(row.mass);
        rb.setDrag(row.drag);
        rb.addForce({nan, 0, 0}, ForceMode::Impulse);
        rb.setVelocity({INFINITY, 0, 0});
        rb.addExplosionForce(nan, {0, 0, 0}, 5);
        rb.addExplosionForce(10, {0, 0, 0}, -5);
        steps(20);
        const Vec3 p = o.position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_LE(p.y, 10.0f);
        // Exactly zero: neither the NaN impulse nor the infinite velocity may leave a trace along
        // x.
        EXPECT_EQ(p.x, 0.0f);
        world.destroy(o);
        world.flushDestruction();
    }
}

TEST_F(RigidbodyTest, FrozenRotationKeepsTheBodyUpright) {
    SceneObject& free = box("free", {{0, 5, 0}, Vec3::one(), 1, false, false});
    SceneObject& held = box("held", {{5, 5, 0}, Vec3::one(), 1, false, false});
    // Movement along x and z stays open, so of the same spin and push the held body keeps just the
    // x part.
    bodyOf(held).setConstraints(Freeze::Rotation | Freeze::PositionY);
    for (SceneObject* o : {&free, &held}) {
        bodyOf(*o).addTorque({0, 0, 2}, ForceMode::Impulse);
        bodyOf(*o).addForce({1, 1, 0}, ForceMode::VelocityChange);
    }
    steps(10);
    EXPECT_GT(angle(free.rotation(), Quat::identity()), 1.0f);
    EXPECT_GT(free.position().y, 5.0f);
    EXPECT_EQ(held.rotation(), Quat::identity());
    EXPECT_EQ(held.position().y, 5.0f);
    EXPECT_GT(held.position().x, 5.0f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenAsked) {
    ground();
    SceneObject& o = box("crate", {{0, 0.5f, 0}});
    Rigidbody& rb = bodyOf(o);
    steps(150);
    EXPECT_TRUE(rb.isSleeping());
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
    // In five steps this lifts the crate about 0.4 m from its rest at 0.5, past the 0.6 checked
    // below.
    rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
    steps(5);
    EXPECT_GT(o.position().y, 0.6f);
    // Sleep in mid-air takes away the speed and also holds the body there: gravity is on, yet five
    // steps later it has not moved.
    rb.sleep();
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_EQ(rb.velocity(), Vec3::zero());
    const Vec3 stopped = o.position();
    steps(5);
    EXPECT_EQ(o.position(), stopped);
}

TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyAndPushesWhatIsInItsWay) {
    ground();
    SceneObject& pusher = box("pusher", {{0, 0.5f, 0}});
    bodyOf(pusher).setKinematic(true);
    SceneObject& crate = box("crate", {{1.5f, 0.5f, 0}});
    steps(5);
    for (int i = 1; i <= 50; ++i) {
        bodyOf(pusher).movePosition({i * 0.05f, 0.5f, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.position().x, 2.5f, 1e-5f);
    // The pusher's front face ends at x 3.0. A crate pushed ahead of it without overlap would be
    // at 3.5; the looser bound still lies far beyond its start at 1.5.
    EXPECT_GT(crate.position().x, 2.9f);
}

TEST_F(RigidbodyTest, DebrisFallsThroughDebrisAndLandsOnEverythingElse) {
    ground();
    struct Row {
        const char* name;
        float belowMass; // 0: a static block
        bool isBelowDebris;
        bool isAboveDebris;
        bool landsOnIt;
    };
    // Passing through needs the flag on both bodies; with it on just one of them the upper body
    // lands.
    const Row rows[] = {
        {"debris on debris", 1, true, true, false},
        {"debris on a body", 1, false, true, true},
        {"a body on debris", 1, true, false, true},
        {"debris on a static block", 0, false, true, true},
    };
    std::vector<SceneObject*> above;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float x = i * 4.0f;
        SceneObject& below = box(std::string("below") + rows[i].name,
                                 {{x, 0.5f, 0}, Vec3::one(), rows[i].belowMass});
        // A static block has no Rigidbody, and bodyOf dereferences what it finds, so the mass is
        // checked first.
        if (rows[i].belowMass > 0) bodyOf(below).setDebris(rows[i].isBelowDebris);
        SceneObject& top = box(std::string("above") + rows[i].name, {{x, 3, 0}});
        bodyOf(top).setDebris(rows[i].isAboveDebris);
        above.push_back(&top);
    }
    steps(100);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Standing on the lower cube puts the centre at 1.5; falling through it ends on the ground
        // at 0.5, in the same space as the lower one.
        EXPECT_NEAR(above[i]->position().y, rows[i].landsOnIt ? 1.5f : 0.5f, 0.05f);
    }
}

// A plane standing on a roof: what the body reports while it rests, awake and then asleep, after
// the flight's and the change's switches of gravity and kinematic, on a roof that stands still
// and on one that code has moved (carried kinematically from then on).
TEST_F(RigidbodyTest, ARestingBodyReportsNoSpeedAwakeOrAsleep) {
    enum class Before { Nothing, GravityOffAndOn, KinematicOnAndOff };
    struct Row {
        const char* name;
        bool isRoofMoved;
        Before before;
    };
    const Row rows[] = {
        {"on a roof", false, Before::Nothing},
        {"on a moved roof", true, Before::Nothing},
        {"after a flight", false, Before::GravityOffAndOn},
        {"after a change", false, Before::KinematicOnAndOff},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const float x = i * 30.0f;
        SceneObject& roof = box("roof" + std::to_string(i), {{x, 10, 0}, {20, 1, 20}, 0});
        if (rows[i].isRoofMoved) {
            // The step comes first so that the roof is known at its old place and the 1 mm shift
            // counts as a move.
            steps(1);
            roof.setPosition({x, 10, 0.001f});
        }
        // The roof's top is at 10.5 and half the plane's height is 1.2, so at 11.7 it starts in
        // contact, without a fall.
        SceneObject& plane =
            box("plane" + std::to_string(i), {{x, 11.7f, 0}, {10.5f, 2.4f, 9}, 1500});
        Rigidbody& rb = bodyOf(plane);
        steps(50);
        if (rows[i].before == Before::GravityOffAndOn) rb.setUseGravity(false);
        if (rows[i].before == Before::KinematicOnAndOff) rb.setKinematic(true);
        steps(1);
        // Both settings are put back for every row; where nothing was switched, these calls repeat
        // the current values.
        rb.setUseGravity(true);
        rb.setKinematic(false);
        const Vec3 standing = plane.position();
        // Five seconds of checks, one per second, take in the body both before and after it falls
        // asleep.
        for (int second = 1; second <= 5; ++second) {
            steps(50);
            SCOPED_TRACE(second);
            EXPECT_LT(length(rb.velocity()), 0.05f);
            EXPECT_LT(distance(plane.position(), standing), 0.01f);
        }
        world.destroy(plane);
        world.destroy(roof);
        steps(1);
    }
}
