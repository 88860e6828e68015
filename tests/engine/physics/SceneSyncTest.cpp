// Bodies and their scene objects: poses both ways, time scale, scale, enabling, destruction,
// bodies that gain or lose colliders, and the registry's view of the fields.
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

// Checks that scene objects and their bodies agree: poses set by code reach the body, simulated
// poses come back, and scale, enabling and destruction change what takes part. The body count is a
// frequent measure: a static collider counts as one, and a Rigidbody together with its own and its
// children's colliders also counts as one. Activating and enabling show in the count at once,
// while destroyed objects are checked after a step or a flush.
class SceneSyncTest : public PhysicsTest {};

} // namespace

TEST_F(SceneSyncTest, FallingBodyWritesItsPoseAndComesToRestOnTheGround) {
    ground();
    SceneObject& o = box("crate", {{0, 3, 0}});
    // The turn is made after the box has started, so it has to reach the body and return from it.
    // A turn about y keeps the lower face flat, hence the rest at 0.5.
    o.setEulerAngles({0, 30, 0});
    steps(100);
    EXPECT_NEAR(o.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(o.eulerAngles().y, 30.0f, 0.1f);
    EXPECT_NEAR(bodyOf(o).velocity().y, 0.0f, 0.05f);
}

TEST_F(SceneSyncTest, TimeScaleZeroRunsNoPhysicsSteps) {
    SceneObject& o = box("crate", {{0, 3, 0}});
    world.setTimeScale(0);
    steps(30);
    EXPECT_EQ(physics.stepCount(), 0);
    EXPECT_EQ(o.position().y, 3.0f);
    world.setTimeScale(1);
    steps(3);
    // Steps asked for at scale zero are not made up later: three more calls give three steps, not
    // 33.
    EXPECT_EQ(physics.stepCount(), 3);
    EXPECT_LT(o.position().y, 3.0f);
}

TEST_F(SceneSyncTest, MovingAnObjectByCodeMovesItsBody) {
    ground();
    // A dynamic body teleported in the air falls from there.
    SceneObject& crate = box("crate", {{0, 0.5f, 0}});
    steps(5);
    crate.setPosition({5, 8, 0});
    // One step of falling is about 4 mm; a body left on the ground would still be near 0.5.
    steps(1);
    EXPECT_NEAR(crate.position().x, 5.0f, 1e-4f);
    EXPECT_GT(crate.position().y, 7.9f);
    // A static collider moved by code blocks bodies where it now is, not where it was.
    SceneObject& shelf = box("shelf", {{-10, 2, 0}, {4, 0.2f, 4}, 0});
    SceneObject& ball = box("ball", {{10, 4, 0}});
    // The shelf gets a step at its first place, so the change below moves an existing body.
    steps(1);
    shelf.setPosition({10, 2, 0});
    steps(120);
    EXPECT_NEAR(ball.position().y, 2.6f, 0.05f);
    EXPECT_TRUE(physics.overlapSphere({-10, 2, 0}, 0.5f).empty());
}

TEST_F(SceneSyncTest, ObjectScaleAppliesToColliderSizes) {
    ground();
    struct Row {
        const char* kind;
        Vec3 scale;
        float restingHeight;
    };
    // The resting height is half the scaled height. The sphere takes the largest axis of its
    // scale, so 0.5 * 2 gives 1.0 even though x and z are 1. The capsule, 2 high by default,
    // becomes 4 high and rests at 2.0.
    const Row rows[] = {{"box", {2, 2, 2}, 1.0f},
                        {"box", {1, 3, 1}, 1.5f},
                        {"sphere", {1, 2, 1}, 1.0f},
                        {"capsule", {1, 2, 1}, 2.0f}};
    std::vector<SceneObject*> objects;
    float x = -12;
    for (const Row& row : rows) {
        SceneObject& o = world.createObject(row.kind);
        o.setPosition({x += 6, 5, 0});
        o.setLocalScale(row.scale);
        if (std::string(row.kind) == "box") o.addComponent<BoxCollider>();
        if (std::string(row.kind) == "sphere") o.addComponent<SphereCollider>();
        if (std::string(row.kind) == "capsule") o.addComponent<CapsuleCollider>();
        // Without frozen rotation the tall shapes could tip over and rest at another height.
        o.addComponent<Rigidbody>().setConstraints(Freeze::Rotation);
        world.start(o);
        objects.push_back(&o);
    }
    steps(150);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(objects[i]->position().y, rows[i].restingHeight, 0.03f);
    }
}

TEST_F(SceneSyncTest, ScaleChangedAfterSpawnRebuildsTheShape) {
    ground();
    SceneObject& o = box("debris", {{0, 0.5f, 0}});
    bodyOf(o).setConstraints(Freeze::Rotation);
    // The box already runs as a cube of 1. The new scale makes it 4 high, and it is raised to 5 so
    // that it does not start inside the ground. An outdated shape would rest at 0.5 instead of
    // 2.0.
    o.setLocalScale({4, 4, 4});
    o.setPosition({0, 5, 0});
    steps(150);
    EXPECT_NEAR(o.position().y, 2.0f, 0.03f);
}

TEST_F(SceneSyncTest, DisablingDeactivatingAndDestroyingTakeBodiesOut) {
    SceneObject& floor = ground();
    SceneObject& a = box("a", {{0, 5, 0}});
    SceneObject& b = box("b", {{3, 5, 0}});
    SceneObject& c = box("c", {{6, 5, 0}});
    EXPECT_EQ(physics.bodyCount(), 4u);
    b.setActive(false);
    EXPECT_EQ(physics.bodyCount(), 3u);
    b.setActive(true);
    EXPECT_EQ(physics.bodyCount(), 4u);
    world.destroy(c);
    // Unlike the active switch above, the destruction is given a step before the count is read.
    steps(1);
    EXPECT_EQ(physics.bodyCount(), 3u);
    // Without its collider the ground lets everything through.
    floor.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(physics.bodyCount(), 2u);
    steps(100);
    EXPECT_LT(a.position().y, -5.0f);
}

TEST_F(SceneSyncTest, ColliderDisabledAndEnabledAgainRejoinsItsBody) {
    ground();
    SceneObject& o = box("crate", {{0, 3, 0}});
    auto* collider = o.getComponent<BoxCollider>();
    collider->setEnabled(false);
    collider->setEnabled(true);
    // No step runs between the two calls, so the collider must find its Rigidbody when it is
    // enabled and not become a static body of its own.
    EXPECT_EQ(collider->attachedRigidbody(), &bodyOf(o));
    EXPECT_EQ(physics.bodyCount(), 2u);
    steps(100);
    EXPECT_NEAR(o.position().y, 0.5f, 0.02f);
}

TEST_F(SceneSyncTest, RigidbodyAddedToAStaticPieceTakesOverItsCollider) {
    ground();
    SceneObject& piece = box("piece", {{0, 2, 0}, Vec3::one(), 0});
    EXPECT_EQ(piece.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    auto& rb = piece.addComponent<Rigidbody>();
    rb.addForce({0, 20, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb.velocity(), (Vec3{0, 20, 0}));
    EXPECT_EQ(piece.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
    // Still two, the ground and the piece: the Rigidbody and the collider share one body.
    EXPECT_EQ(physics.bodyCount(), 2u);
    // A throw at 20 m/s from y 2 takes a little over four seconds to come down, so six seconds
    // leave time to settle.
    steps(300);
    EXPECT_NEAR(piece.position().y, 0.5f, 0.02f);
    // Losing the body makes the collider static again, where the body left it.
    world.destroy(rb);
    world.flushDestruction();
    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_EQ(physics.overlapSphere({0, 0.5f, 0}, 0.1f).size(), 1u);
}

TEST_F(SceneSyncTest, ChildCollidersMoveWithTheirParentsBody) {
    ground();
    SceneObject& robot = world.createObject("robot");
    robot.setPosition({0, 4, 0});
    robot.addComponent<Rigidbody>().setConstraints(Freeze::Rotation);
    SceneObject& foot = world.createObject("foot", &robot);
    foot.setLocalPosition({0, -1, 0});
    foot.addComponent<BoxCollider>();
    world.start(robot);
    EXPECT_EQ(foot.getComponent<BoxCollider>()->attachedRigidbody(),
              robot.getComponent<Rigidbody>());
    EXPECT_EQ(physics.bodyCount(), 2u);
    steps(150);
    // The robot has no collider of its own; the foot hangs 1 below it and reaches another 0.5
    // down.
    EXPECT_NEAR(robot.position().y, 1.5f, 0.03f);
    EXPECT_NEAR(foot.position().y, 0.5f, 0.03f);
}

TEST_F(SceneSyncTest, FieldsWrittenThroughTheRegistryReachTheBody) {
    SceneObject& o = box("crate", {{0, 3, 0}, Vec3::one(), 1, false, false});
    Rigidbody& rb = bodyOf(o);
    const TypeInfo* type = registry().find("Rigidbody");
    ASSERT_NE(type, nullptr);
    for (const char* name : {"mass", "useGravity", "isKinematic", "drag", "angularDrag",
                             "constraints", "velocity", "angularVelocity"}) {
        EXPECT_NE(type->findField(name), nullptr) << name;
    }
    // Set through the registry, the velocity still has to reach the body: 2 m/s for ten steps of
    // 0.02 s is 0.4.
    ASSERT_TRUE(type->findField("velocity")->set(&rb, 0, Vec3{2, 0, 0}));
    steps(10);
    EXPECT_NEAR(o.position().x, 0.4f, 1e-4f);
    ASSERT_TRUE(type->findField("useGravity")->set(&rb, 0, true));
    steps(10);
    // Gravity for 0.2 s gives about -1.96, so the field reads back the simulated speed and not the
    // value last written.
    EXPECT_LT(std::get<Vec3>(type->findField("velocity")->get(&rb, 0)).y, -1.5f);
    ASSERT_TRUE(type->findField("isKinematic")->set(&rb, 0, true));
    steps(1);
    const Vec3 frozen = o.position();
    steps(10);
    EXPECT_EQ(o.position(), frozen);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider"}) {
        const TypeInfo* collider = registry().find(name);
        ASSERT_NE(collider, nullptr) << name;
        EXPECT_NE(collider->findField("center"), nullptr);
        EXPECT_NE(collider->findField("isTrigger"), nullptr);
    }
}

TEST_F(SceneSyncTest, ZeroAndNegativeSizesAreUsableShapes) {
    ground();
    int errors = 0;
    // The sink adds one for each message at error level. It holds a reference to the local
    // counter, so it must be removed before the test returns.
    const int sink =
        addLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    SceneObject& flat = box("flat", {{0, 2, 0}, {0, 1, 1}});
    SceneObject& inverted = box("inverted", {{3, 2, 0}, {-1, -1, -1}});
    SceneObject& ball = world.createObject("ball");
    ball.setPosition({6, 2, 0});
    // A radius of -3 counts as 3. The ball starts with its lowest point 1 below the ground's top
    // and has to be pushed up to 3.0.
    ball.addComponent<SphereCollider>().setRadius(-3);
    ball.addComponent<Rigidbody>();
    world.start(ball);
    steps(100);
    removeLogSink(sink);
    // A zero size is raised to the smallest usable one and logged; a negative size is
    // the same shape mirrored.
    EXPECT_EQ(errors, 1);
    EXPECT_NEAR(inverted.position().y, 0.5f, 0.03f);
    EXPECT_GE(flat.position().y, -0.01f);
    EXPECT_NEAR(ball.position().y, 3.0f, 0.03f);
}

TEST(PhysicsLifetime, PhysicsWorldGoneBeforeItsWorldLeavesComponentsHarmless) {
    // This test does not use the fixture, which registers the types for its suites, so it
    // registers them itself before adding components.
    registerPhysicsComponents();
    World world;
    {
        // The inner scope ends the physics world while the scene and its components live on.
        // Stepping, pushing and destroying afterwards have to work without it.
        PhysicsWorld physics(world);
        SceneObject& o = world.createObject("crate");
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>();
        world.start(o);
        world.step(Time::kPhysicsStepSeconds);
    }
    world.step(Time::kPhysicsStepSeconds);
    SceneObject* crate = world.findByName("crate");
    ASSERT_NE(crate, nullptr);
    crate->getComponent<Rigidbody>()->addForce({1, 0, 0}, ForceMode::Impulse);
    world.destroy(*crate);
    world.flushDestruction();
}

TEST_F(SceneSyncTest, SpawnedCopiesGetBodiesOfTheirOwn) {
    ground();
    World prototypes(true);
    SceneObject& root = prototypes.createObject("debris");
    root.addComponent<BoxCollider>();
    root.addComponent<Rigidbody>().setMass(3);
    const Template debris("debris", root.handle());
    SceneObject& left = world.spawn(debris, {-2, 4, 0}, Quat::identity());
    SceneObject& right = world.spawn(debris, {2, 1, 0}, Quat::identity());
    // The prototype lives in a world of its own and adds nothing here: the three are the ground
    // and the two copies.
    EXPECT_EQ(physics.bodyCount(), 3u);
    bodyOf(left).addForce({0, 30, 0}, ForceMode::Impulse);
    // 30 / 3 is 10, so the mass came along with the copy.
    EXPECT_NEAR(bodyOf(left).velocity().y, 10.0f, 1e-4f);
    EXPECT_EQ(bodyOf(right).velocity(), Vec3::zero());
    steps(200);
    EXPECT_NEAR(left.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(right.position().y, 0.5f, 0.02f);
    world.destroy(left);
    world.flushDestruction();
    EXPECT_EQ(physics.bodyCount(), 2u);
}

// A body spawned after one was destroyed takes a record of the bodies gone, with its body's
// memory, and starts afresh: no speed, no kinematic flag, no contact of the old life.
TEST_F(SceneSyncTest, ASpawnAfterADestroyReusesTheBodyRecordAfresh) {
    ground();
    World prototypes(true);
    SceneObject& root = prototypes.createObject("car");
    root.addComponent<BoxCollider>();
    root.addComponent<Rigidbody>().setMass(3);
    root.addComponent<HookRecorder>();
    const Template car("car", root.handle());
    const std::vector<std::string> landed{"collision:ground"};
    // The collider joins before its Rigidbody, in a record of its own that the body then takes
    // over: two records take turns, so every other copy has the same one.
    std::vector<const detail::BodyRecord*> records;
    for (int copyIndex = 0; copyIndex < 2; ++copyIndex) {
        SceneObject& copy = world.spawn(car, {0, 2, 0}, Quat::identity());
        steps(200);
        ASSERT_EQ(copy.getComponent<HookRecorder>()->heard, landed);
        // The address is kept for comparison alone; it is not followed once its body is destroyed.
        records.push_back(bodyOf(copy).link.record);
        // Leaves a speed and the kinematic flag behind, which the next user of the record must not
        // inherit.
        bodyOf(copy).setVelocity({8, 0, 0});
        bodyOf(copy).setKinematic(true);
        world.destroy(copy);
        world.flushDestruction();
    }

    SceneObject& third = world.spawn(car, {-5, 2, 0}, Quat::identity());
    EXPECT_EQ(bodyOf(third).link.record, records[0]);
    // After one step a leftover speed of 8 would show in x, and a leftover kinematic flag would
    // keep the body from falling.
    steps(1);
    EXPECT_EQ(bodyOf(third).velocity().x, 0.0f);
    EXPECT_LT(bodyOf(third).velocity().y, 0.0f) << "a dynamic body again, falling";
    steps(200);
    EXPECT_NEAR(third.position().x, -5.0f, 0.02f);
    EXPECT_NEAR(third.position().y, 0.5f, 0.02f);
    EXPECT_EQ(third.getComponent<HookRecorder>()->heard, landed)
        << "the new body's first landing is a new contact";
    EXPECT_EQ(physics.bodyCount(), 2u);
}
