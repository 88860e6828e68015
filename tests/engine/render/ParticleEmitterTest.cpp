// Particles over time: bursts, rates, motion, ageing out, the cap, and freezing with the game.
#include <gtest/gtest.h>

#include "TestCity.h"

namespace rendertest {
namespace {

using namespace engine;

// Plays emitters in a small world stepped by fixed frames and checks how many particles live,
// where they are and when they go. makeEmitter turns playOnEnable off and applies the test's
// settings before the world starts, so nothing is emitted until the test calls play; run then
// moves time on. Tests that need the emitter to start by itself build their own object instead.
class ParticleEmitterTest : public ::testing::Test {
  protected:
    ParticleEmitterTest() { registerRenderComponents(); }
    ParticleEmitter& makeEmitter(void (*configure)(ParticleEmitter&)) {
        SceneObject& o = world.createObject("fx");
        o.setLocalPosition({1, 2, 3});
        auto& e = o.addComponent<ParticleEmitter>();
        e.playOnEnable = false;
        configure(e);
        world.start(o);
        return e;
    }
    void run(float seconds) {
        // The small slack keeps rounding in the summed time from adding a frame: 3 * kFrame gives
        // three steps.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.step(kFrame);
    }
    World world;
};

TEST_F(ParticleEmitterTest, AHugeRateEmitsUpToTheCapNotPastAnInt) {
    // One frame's share of this rate is far beyond what an int holds, so the count has to be
    // limited before it becomes one.
    ParticleEmitter& e = makeEmitter([](ParticleEmitter& p) {
        p.burstCount = 0, p.rate = 1e38f, p.duration = 10, p.loop = true, p.maxParticles = 50;
    });
    e.play();
    run(3 * kFrame);
    EXPECT_EQ(e.particles().size(), 50u);
}

TEST_F(ParticleEmitterTest, BurstFliesOutAndAgesAway) {
    ParticleEmitter& e = makeEmitter([](ParticleEmitter& p) {
        p.burstCount = 10, p.rate = 0, p.lifetime = 1, p.speed = 5, p.spread = 0, p.drag = 0,
        p.gravity = 0;
    });
    e.play();
    // The burst is out as soon as play returns, before any step.
    ASSERT_EQ(e.particles().size(), 10u);
    run(0.5f);
    ASSERT_EQ(e.particles().size(), 10u);
    for (const auto& p : e.particles()) {
        // Straight ahead (+Z), at 60-100 % of the speed.
        const Vec3 travelled = p.position - Vec3{1, 2, 3};
        // After half a second at speed 5 a particle has gone between 1.5 m and 2.5 m, give or take
        // 0.05.
        EXPECT_GT(travelled.z, 0.5f * 5 * 0.6f - 0.05f);
        EXPECT_LT(travelled.z, 0.5f * 5 * 1.0f + 0.05f);
        EXPECT_NEAR(travelled.x, 0, 0.3f);
        EXPECT_LT(e.colorOf(p).a, e.startColor.a);
        EXPECT_GT(e.sizeOf(p), e.startSize);
    }
    // In all 1.05 s have now passed, just over the lifetime of 1.
    run(0.55f);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticleEmitterTest, RateEmitsSteadilyForTheDurationOrForEverWhenLooping) {
    struct Case {
        bool loop;
        float seconds;
        size_t minCount, maxCount;
    };
    // At 10 a second, the single run stops after its 2 s with about 20 and the looping one reaches
    // about 30 in 3 s. The long lifetime keeps any from ageing out of the count.
    for (const Case c : {Case{false, 3.0f, 19, 21}, Case{true, 3.0f, 29, 31}}) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        World fresh;
        SceneObject& o = fresh.createObject("smoke");
        auto& e = o.addComponent<ParticleEmitter>();
        e.burstCount = 0, e.rate = 10, e.duration = 2, e.loop = c.loop, e.lifetime = 100;
        fresh.start(o);
        for (float t = 0; t < c.seconds - 1e-4f; t += kFrame)
            fresh.step(kFrame);
        EXPECT_GE(e.particles().size(), c.minCount);
        EXPECT_LE(e.particles().size(), c.maxCount);
    }
}

TEST_F(ParticleEmitterTest, GravityAndTheCapApply) {
    ParticleEmitter& e = makeEmitter([](ParticleEmitter& p) {
        p.burstCount = 500, p.maxParticles = 64, p.speed = 0, p.gravity = -10, p.lifetime = 5;
    });
    e.play();
    EXPECT_EQ(e.particles().size(), 64u);
    // With the cap reached, a direct emit adds nothing either.
    e.emit(5);
    EXPECT_EQ(e.particles().size(), 64u);
    run(1.0f);
    for (const auto& p : e.particles())
        EXPECT_NEAR(p.position.y, 2 - 5.0f, 0.2f); // y0 - g t^2 / 2
}

TEST_F(ParticleEmitterTest, FreezesWhileTheGameIsPaused) {
    ParticleEmitter& e =
        makeEmitter([](ParticleEmitter& p) { p.burstCount = 5, p.speed = 3, p.lifetime = 1; });
    e.play();
    run(0.2f);
    // A copy, not a reference, so it keeps the positions from before the pause.
    const auto before = e.particles();
    world.setTimeScale(0);
    // Twice the lifetime: had the particles aged during the pause, none would be left.
    run(2.0f);
    ASSERT_EQ(e.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(e.particles()[i].position, before[i].position);
}

TEST_F(ParticleEmitterTest, EffectsAreDistinctAndPlayOnEnable) {
    SceneObject& o = world.createObject("boom");
    auto& e = o.addComponent<ParticleEmitter>();
    e.useEffect(ParticleEffect::Explosion);
    world.start(o);
    EXPECT_EQ(e.particles().size(), static_cast<size_t>(e.burstCount));
    EXPECT_TRUE(e.additive);

    // The copy starts with the explosion's settings, so useEffect must overwrite what the earlier
    // effect set, such as additive.
    ParticleEmitter smoke = e;
    smoke.useEffect(ParticleEffect::Smoke);
    EXPECT_TRUE(smoke.loop);
    EXPECT_FALSE(smoke.additive);
}

} // namespace
} // namespace rendertest
