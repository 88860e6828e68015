// RocketBlast: a rocket explodes once where it hits and is gone; one that hits nothing is gone
// after its lifetime; the explosion goes after its own time.
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/mission/MissionRegistration.h"
#include "game/mission/RocketBlast.h"

namespace {

// Flies real rockets through a stepped physics world and checks which objects are left afterwards.
// The fixture fires a rocket, optionally puts a wall in its path and advances time in whole
// physics steps. Rockets and explosions are watched through engine::Ref, which turns false once
// its object is destroyed, so a test can ask about an object that is already gone.
constexpr float kStep = engine::Time::kPhysicsStepSeconds;

class RocketBlastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerMissionComponents();
        engine::SceneObject& prototype = prototypes.createObject("RocketExplosion");
        // Copies carry the tag of the prototype, which is how the tests find explosions; the
        // prototype itself sits in another world and is not found.
        prototype.setTag("Blast");
        blast.emplace("RocketExplosion", prototype.handle());
    }

    // A rocket at `position` flying along +Z at 40 m/s.
    engine::SceneObject& fire(engine::Vec3 position, float lifetime = 4) {
        engine::SceneObject& rocket = world.createObject("Rocket");
        rocket.setPosition(position);
        rocket.addComponent<engine::SphereCollider>();
        auto& body = rocket.addComponent<engine::Rigidbody>();
        // Without gravity the rocket keeps its height and flies straight at the wall.
        body.setUseGravity(false);
        auto& fuse = rocket.addComponent<RocketBlast>();
        fuse.explosion = &*blast;
        fuse.lifetime = lifetime;
        fuse.explosionTime = 1;
        world.start(rocket);
        body.setVelocity({0, 0, 40});
        return rocket;
    }

    engine::SceneObject& wall(float z) {
        engine::SceneObject& w = world.createObject("Wall");
        w.setPosition({0, 0, z});
        w.addComponent<engine::BoxCollider>().setSize({10, 10, 1});
        world.start(w);
        return w;
    }

    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient just under a whole number
        // does not lose one.
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5f); i < n; ++i)
            world.step(kStep);
    }

    engine::World prototypes{true};
    std::optional<engine::Template> blast;
    engine::World world;
    engine::PhysicsWorld physics{world};
};

TEST_F(RocketBlastTest, ExplodesOnceWhereItHitsAndTheExplosionGoesAfterItsTime) {
    wall(10);
    engine::Ref<engine::SceneObject> rocket = &fire({0, 0, 0});
    seconds(0.5f);
    EXPECT_FALSE(rocket) << "the rocket is gone where it hit";
    const auto explosions = world.findAllByTag("Blast");
    ASSERT_EQ(explosions.size(), 1u);
    // The wall is 1 thick and centred at z = 10, so its near face is at 9.5.
    EXPECT_NEAR(explosions[0]->position().z, 9.5f, 0.8f) << "at the wall's face";
    engine::Ref<engine::SceneObject> explosion = explosions[0];
    // This ends 1.1 s after firing, before the explosion's end at about 1.24 s; the next 0.3 s
    // reach 1.4 s, past it.
    seconds(0.6f); // the rocket hit about 0.24 s after it was fired
    EXPECT_TRUE(explosion);
    seconds(0.3f);
    EXPECT_FALSE(explosion);
}

TEST_F(RocketBlastTest, ARocketThatHitsNothingIsGoneAfterItsLifetime) {
    engine::Ref<engine::SceneObject> rocket = &fire({0, 0, 0}, 2);
    // Samples 0.1 s either side of the 2 s lifetime, at 1.9 s and 2.1 s.
    seconds(1.9f);
    EXPECT_TRUE(rocket);
    seconds(0.2f);
    EXPECT_FALSE(rocket);
    EXPECT_TRUE(world.findAllByTag("Blast").empty());
}

TEST_F(RocketBlastTest, WithoutAnExplosionTheRocketJustDisappears) {
    wall(10);
    engine::SceneObject& shot = fire({0, 0, 0});
    shot.getComponent<RocketBlast>()->explosion = {};
    engine::Ref<engine::SceneObject> rocket = &shot;
    // Far shorter than the default lifetime of 4 s, so it is the hit that removes the rocket.
    seconds(0.5f);
    EXPECT_FALSE(rocket);
    EXPECT_TRUE(world.findAllByTag("Blast").empty());
}

} // namespace
