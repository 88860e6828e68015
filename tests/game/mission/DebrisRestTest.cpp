// DebrisRest: a piece that has landed and stopped leaves physics and lies where it stopped until
// its removal; a piece still in the air stays in physics.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "game/mission/DebrisRest.h"
#include "game/mission/MissionRegistration.h"

namespace {

// Drops 1 m boxes into a small physics world and checks whether DebrisRest has switched off their
// body and collider. The fixture lays a street whose top is at y = 0, so a piece lying on it has
// its centre at 0.5. Tests make pieces with piece(), run time with seconds(), then read
// isInPhysics() and the position. The removal timer starts inside piece(), so a test has 3 s of
// world time before its reference dies.
constexpr float kStep = engine::Time::kPhysicsStepSeconds;

class DebrisRestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerMissionComponents();
        engine::SceneObject& ground = world.createObject("Street");
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({100, 1, 100});
        world.start(ground);
    }

    // A 1 m debris piece at `position` thrown at `velocity`, removed after 3 s as a wreck's are.
    engine::SceneObject& piece(engine::Vec3 position, engine::Vec3 velocity,
                               bool useGravity = true) {
        engine::SceneObject& o = world.createObject("Door");
        o.setPosition(position);
        o.addComponent<engine::BoxCollider>();
        auto& body = o.addComponent<engine::Rigidbody>();
        body.setDebris(true);
        body.setAngularDrag(2);
        body.setUseGravity(useGravity);
        o.addComponent<DebrisRest>();
        world.start(o);
        body.setVelocity(velocity);
        world.destroy(o, 3);
        return o;
    }

    static bool isInPhysics(const engine::SceneObject& o) {
        return o.getComponent<engine::Rigidbody>()->isEnabled() &&
               o.getComponent<engine::BoxCollider>()->isEnabled();
    }

    // Adding 0.5 rounds to the nearest step: a quotient of 119.99999 still gives 120 steps, not
    // 119.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5f); i < n; ++i)
            world.step(kStep);
    }

    engine::World world;
    // Declared after the world it is built on, so it is destroyed first.
    engine::PhysicsWorld physics{world};
};

TEST_F(DebrisRestTest, ALandedPieceLeavesPhysicsAndLiesThereUntilItsRemoval) {
    engine::SceneObject& landed = piece({0, 2, 0}, {2, 3, 0});
    // `landed` dangles once the piece is removed; this Ref turns null instead, so the last check
    // reads only it.
    const engine::Ref<engine::SceneObject> kept(&landed);
    seconds(2);
    ASSERT_FALSE(isInPhysics(landed));
    EXPECT_EQ(physics.bodyCount(), 1u); // the street alone
    const engine::Vec3 lying = landed.position();
    EXPECT_NEAR(lying.y, 0.5f, 0.05f);
    EXPECT_GT(lying.x, 0.5f);
    seconds(0.9f);
    ASSERT_EQ(kept.get(), &landed);
    EXPECT_EQ(landed.position(), lying);
    // 2 + 0.9 + 0.2 = 3.1 s, just past the removal at 3 s.
    seconds(0.2f);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST_F(DebrisRestTest, APieceInTheAirStaysInPhysics) {
    struct Row {
        const char* name;
        engine::Vec3 position;
        engine::Vec3 velocity;
        bool useGravity;
        // Must stay below 3 s, or the piece would be gone before it is checked.
        float atSeconds;
    };
    const Row rows[] = {
        {"still falling", {0, 40, 0}, {0, 0, 0}, true, 2},
        // Slower than the rest speed for a few steps at the top, before it has touched anything.
        {"at the top of its throw", {0, 0.5f, 0}, {0, 9.81f, 0}, true, 1},
        {"still but touching nothing", {0, 5, 0}, {0, 0, 0}, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::SceneObject& o = piece(row.position, row.velocity, row.useGravity);
        seconds(row.atSeconds);
        EXPECT_TRUE(isInPhysics(o));
        EXPECT_GT(o.position().y, 1);
        // Every row uses the same x and z, so the piece goes before the next one is made.
        world.destroy(o);
        world.step(kStep);
    }
}

TEST_F(DebrisRestTest, APieceOnACarThatMayDriveOffStaysInPhysicsAndFallsWhenItGoes) {
    engine::SceneObject& car = world.createObject("Enemy");
    car.setPosition({0, 0.75f, 0});
    car.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4});
    auto& carBody = car.addComponent<engine::Rigidbody>();
    carBody.setMass(1200);
    world.start(car);
    engine::SceneObject& onRoof = piece({0, 2.5f, 0}, {0, 0, 0});
    seconds(1);
    // The case holds only while the car is awake.
    ASSERT_FALSE(carBody.isSleeping());
    EXPECT_TRUE(isInPhysics(onRoof));
    // Roof at 1.5 plus half the piece gives 2.
    EXPECT_NEAR(onRoof.position().y, 2, 0.05f);
    car.setPosition({20, 0.75f, 0}); // gone from under it
    // Falling 1.5 m takes about 0.55 s, and the total of 1.8 s stays short of the removal.
    seconds(0.8f);
    EXPECT_NEAR(onRoof.position().y, 0.5f, 0.05f);
}

} // namespace
