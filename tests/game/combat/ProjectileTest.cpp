// The projectiles and effects: the bullet's and the missile's flight, homing and seeking, the
// fuse, direct hits and blasts through the damage receivers, the blast's push, the debris burst,
// the fading flash.
#include <gtest/gtest.h>

#include "engine/core/Contact.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "game/combat/DamageManager.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/mission/Damage.h"
#include "game/mission/Explosion.h"
#include "game/mission/ExplosionObject.h"
#include "game/mission/FlashLight.h"
#include "game/mission/MoverBullet.h"
#include "game/mission/MoverMissile.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using namespace combattest;

// Flies projectiles and sets off blasts in a small scene, then checks where they went, what they
// hit and what they left behind. A test builds an object with the helpers, sets its component's
// fields, starts it and runs frames or seconds. Damage ends up in the hit points of the receivers,
// while pushes show in the velocity of the bodies. Some tests call a contact or a detonation
// directly, so that the outcome does not depend on a flight. The fixture drops the scene before
// the base class cleans up.
class ProjectileTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        scene.emplace();
        auto& checker = scene->mission.controls->addComponent<RocketColisionChecker>();
        // The checker on the controls object supplies what appears when a receiver is killed. The
        // four debris fields share one template, so a test can count "carDebris" without caring
        // which kind of victim it was.
        checker.bulletCarExplosion = &templates.make(templates.prototype("blast"));
        checker.dummyCar = &templates.make(templates.prototype("carDebris"));
        checker.dummydroid = checker.dummyCar;
        checker.robotDummy = checker.dummyCar;
        checker.tankDummy = checker.dummyCar;
    }
    void TearDown() override {
        scene.reset();
        CombatTest::TearDown();
    }
    // A body flying without gravity, with a sphere collider.
    engine::SceneObject& flying(const std::string& name, engine::Vec3 at,
                                engine::Quat facing = {}) {
        // Returned before it is started: the test still has to add its projectile component and
        // set the fields, and then start the object itself.
        engine::SceneObject& o = scene->world.createObject(name);
        o.setPositionAndRotation(at, facing);
        o.addComponent<engine::SphereCollider>().setRadius(0.2f);
        o.addComponent<engine::Rigidbody>().setUseGravity(false);
        return o;
    }
    // A receiver with a box collider and a kinematic body.
    DamageManager& receiver(const std::string& name, const std::string& tag, engine::Vec3 at) {
        engine::SceneObject& o = scene->world.createObject(name);
        o.setTag(tag);
        o.setPosition(at);
        o.addComponent<engine::BoxCollider>();
        auto& r = o.addComponent<DamageManager>();
        r.HP = 100;
        // Unlike the flying bodies, a receiver is started here. A value that starting replaces
        // does not survive from above, as with the player's hit points in the blast test.
        scene->world.start(o);
        return r;
    }

    Templates templates;
    std::optional<CombatScene> scene;
};

TEST_F(ProjectileTest, ABulletFliesAtItsSpeedGainingUpToItsTopAndEndsAfterItsLifetime) {
    engine::SceneObject& o = flying("bullet", {0, 10, 0});
    auto& mover = o.addComponent<MoverBullet>();
    mover.Lifetime = 1;
    mover.Speed = 10;
    mover.SpeedMax = 11;
    mover.SpeedMult = 25;
    scene->world.start(o);
    scene->frames(6); // five physics steps of 0.02 s
    EXPECT_NEAR(mover.Speed, 11.0f, 1e-4f) << "one gain a step, then held at the top";
    EXPECT_NEAR(o.getComponent<engine::Rigidbody>()->velocity().z, 11, 0.6f);
    EXPECT_GT(o.position().z, 0.5f);
    // Together with the frames above this makes about 1.1 s, just past the lifetime of 1 s.
    scene->seconds(1);
    EXPECT_TRUE(o.isDestroyPending() || scene->countNamed("bullet") == 0);
}

// A round without a body sweeps its path: however fast, it cannot step over a thin wall, it
// flies through a wreck's piece and out of its owner.
TEST_F(ProjectileTest, ASweptRoundHitsAThinWallAtAnySpeedPastParticlesAndItsOwner) {
    // At 2000 a second even a 60th of a second covers 33 units, beyond the wall at 20, which is
    // 0.02 thick. Checking just the places where the round stops would miss it; at 35 it crawls up
    // to the same wall.
    for (const float speed : {35.0f, 150.0f, 2000.0f}) {
        SCOPED_TRACE(speed);
        DamageManager& wall = receiver("wall", "Enemy", {0, 0, 20});
        wall.object().getComponent<engine::BoxCollider>()->setSize({4, 4, 0.02f});
        engine::SceneObject& piece = scene->add("piece", "Particle", {0, 0, 6});
        piece.addComponent<engine::BoxCollider>().setSize({4, 4, 0.02f});
        // This box reaches one unit to each side of the origin, so the round starts inside it and
        // has to leave without hitting it.
        engine::SceneObject& owner = scene->add("owner", "Enemy1", {0, 0, 0});
        owner.addComponent<engine::BoxCollider>().setSize({2, 2, 2});
        engine::SceneObject& o = scene->world.createObject("round");
        o.setTag("EnemyProjectile");
        auto& mover = o.addComponent<MoverBullet>();
        mover.Lifetime = 3;
        mover.Speed = mover.SpeedMax = speed;
        mover.Radius = 0.15f;
        mover.Owner = &owner;
        o.addComponent<Damage>().Owner = &owner;
        scene->world.start(o);
        // The slowest round covers about 52 units in this time, enough to reach the wall, and its
        // lifetime of 3 s is not yet over. Its end therefore comes from the hit.
        scene->seconds(1.5f);
        EXPECT_EQ(wall.HP, 80);
        EXPECT_TRUE(o.isDestroyPending() || scene->countNamed("round") == 0);
        EXPECT_EQ(scene->countNamed("piece"), 1);
        // Clears the path for the next speed, and the frame after it lets the removals take place.
        scene->world.destroy(wall.object());
        scene->world.destroy(piece);
        scene->world.destroy(owner);
        scene->frames(1);
    }
}

TEST_F(ProjectileTest, AMissileHomesOnItsTargetAndFliesStraightOnceItLeavesTheCone) {
    engine::SceneObject& target = scene->add("target", "Enemy", {10, 0, 20});
    engine::SceneObject& o = flying("missile", {0, 0, 0});
    auto& mover = o.addComponent<MoverMissile>();
    // Without noise the heading depends on the homing alone, and the angles can be compared.
    mover.Noise = {};
    mover.Damping = 3;
    mover.Target = &target;
    scene->world.start(o);
    // The target starts about 27 degrees off the missile's nose, so half a second of homing has to
    // bring that under about 13.
    const float startAngle = engine::angleBetween(o.forward(), target.position() - o.position());
    scene->frames(30);
    EXPECT_TRUE(mover.Target == &target);
    EXPECT_LT(engine::angleBetween(o.forward(), target.position() - o.position()), startAngle / 2);
    // Ten units straight back is 180 degrees off the nose, well outside the cone whatever the
    // missile's heading is by now.
    target.setPosition(o.position() - o.forward() * 10); // behind it now
    scene->frames(1);
    EXPECT_FALSE(mover.Target.isValid()) << "lost outside TargetLockDirection";
    const engine::Quat heading = o.rotation();
    scene->frames(5);
    EXPECT_TRUE(engine::approximatelyEqual(o.rotation(), heading));
}

TEST_F(ProjectileTest, ASeekingMissileLocksTheNearestAheadAfterItsFirstFrames) {
    scene->add("far", "Enemy", {0, 0, 60});
    engine::SceneObject& near = scene->add("near", "Enemy", {1, 0, 30});
    // At 20 units this is the closest of the three, so choosing the one at 30 shows that direction
    // is tested as well as distance.
    scene->add("behind", "Enemy", {0, 0, -20});
    engine::SceneObject& o = flying("missile", {0, 0, 0});
    auto& mover = o.addComponent<MoverMissile>();
    mover.Noise = {};
    mover.Seeker = true;
    mover.DurationLock = 10;
    // Standing still keeps the distances as they were placed while the lock's frames are counted.
    mover.Speed = 0;
    mover.SpeedMax = 0;
    scene->world.start(o);
    scene->frames(11);
    EXPECT_FALSE(mover.Target.isValid()) << "not within its first DurationLock frames";
    scene->frames(2);
    EXPECT_TRUE(mover.Target == &near);
    EXPECT_TRUE(fieldValue<bool>(mover, "locked"));
}

TEST_F(ProjectileTest, AMissileThatHitsNothingDetonatesHalfASecondBeforeItsLifetime) {
    engine::SceneObject& o = flying("missile", {0, 50, 0});
    auto& mover = o.addComponent<MoverMissile>();
    mover.Noise = {};
    o.addComponent<Damage>();
    scene->world.start(o);
    // The checks at 4.45 s and 4.55 s close in on the detonation at 4.5 s from both sides.
    scene->seconds(4.45f);
    EXPECT_FALSE(o.isDestroyPending());
    scene->seconds(0.1f);
    EXPECT_EQ(scene->countNamed("missile"), 0) << "gone at 4.5 s";
}

TEST_F(ProjectileTest, ADirectHitDamagesWhatItHitsAndPassesParticlesAndItsOwnKind) {
    struct Case {
        const char* tag;
        int32_t hpAfter;
        bool detonates;
    };
    for (const Case c :
         {Case{"Enemy", 80, true}, Case{"Particle", 100, false}, Case{"Projectile", 100, false}}) {
        SCOPED_TRACE(c.tag);
        DamageManager& hit = receiver("hit", c.tag, {0, 0, 0});
        engine::SceneObject& o = flying("round", {0, 0, -5});
        o.setTag("Projectile");
        o.addComponent<Damage>();
        scene->world.start(o);
        scene->frames(1);
        // The contact is handed over directly while the round is still five units away, so no
        // physics decides the result. The second call stands for another contact in the same step:
        // the hit points go from 100 to 80 and not on to 60.
        o.getComponent<Damage>()->onCollisionEnter(engine::Contact{&hit.object(), {}, {}, {}});
        o.getComponent<Damage>()->onCollisionEnter(engine::Contact{&hit.object(), {}, {}, {}});
        EXPECT_EQ(hit.HP, c.hpAfter) << "a second contact of the same step hurts no more";
        EXPECT_EQ(o.isDestroyPending(), c.detonates);
        scene->world.destroy(o);
        scene->world.destroy(hit.object());
        scene->frames(1);
    }
}

TEST_F(ProjectileTest, ABlastDamagesEveryReceiverInItsRadiusWhateverItsTagAndPushesBodies) {
    DamageManager& enemy = receiver("enemy", "Enemy", {5, 0, 0});
    DamageManager& player = receiver("player", "Player", {0, 0, 8});
    DamageManager& farAway = receiver("farAway", "Enemy", {30, 0, 0});
    engine::SceneObject& crate = flying("crate", {0, 0, -6});
    scene->world.start(crate);
    engine::SceneObject& o = flying("rocket", {0, 0, 0});
    auto& damage = o.addComponent<Damage>();
    damage.Explosive = true;
    damage.ExplosionRadius = 10;
    // The qualified name is needed because inside the class Damage its own name hides the field of
    // the same name in the base class.
    damage.DamageBase::Damage = 40;
    damage.Effect = &templates.make(templates.prototype("spark"));
    scene->world.start(o);
    scene->frames(1);
    damage.Active();
    damage.Active(); // a second detonation in the same frame is none
    EXPECT_EQ(enemy.HP, 60);
    // The helper's 100 does not last for a receiver tagged as the player, which comes out of its
    // start with 3000, so the blast leaves 2960.
    EXPECT_EQ(player.HP, 3000 - 40);
    EXPECT_EQ(farAway.HP, 100);
    EXPECT_EQ(scene->countNamed("spark"), 1);
    // A push shows in the velocity after a physics step has run, so it cannot be checked right
    // after the detonation.
    scene->frames(2);
    EXPECT_LT(crate.getComponent<engine::Rigidbody>()->velocity().z, 0) << "pushed away";
    scene->seconds(3.1f);
    EXPECT_EQ(scene->countNamed("spark"), 0);
}

TEST_F(ProjectileTest, ABlastThatKillsSpawnsDebrisWithoutLosingTheRestOfItsVictims) {
    std::vector<DamageManager*> enemies;
    // The five stand at most 5 units from the blast, and each has exactly the 100 hit points it
    // takes. A kill adds debris to the scene while the blast is still going through its victims,
    // and that must not make it skip one.
    for (int i = 0; i < 5; ++i)
        enemies.push_back(
            &receiver(engine::cat("enemy", i), "Enemy", {static_cast<float>(i), 0, 3}));
    engine::SceneObject& o = flying("rocket", {0, 0, 0});
    auto& damage = o.addComponent<Damage>();
    damage.Explosive = true;
    damage.DamageBase::Damage = 100;
    scene->world.start(o);
    scene->frames(1);
    damage.Active();
    EXPECT_EQ(RoboTransformControler::carshitcount, 5);
    EXPECT_EQ(scene->countNamed("carDebris"), 5);
}

TEST_F(ProjectileTest, AFusedProjectileDetonatesAfterItsTimeOnlyWithAnOwnerThatHasACollider) {
    engine::SceneObject& owner = scene->add("owner");
    owner.addComponent<engine::BoxCollider>();
    // The order of the cases matters. The first pass uses up about 0.53 s of the scene's time, so
    // in the second a fuse that counts from time 0 is already past its 0.5 s and goes off within
    // two frames. Run first, that case would still be waiting.
    for (const bool hasOwner : {true, false}) {
        SCOPED_TRACE(hasOwner ? "owner with a collider" : "no owner");
        engine::SceneObject& o = flying("grenade", {0, 20, 0});
        auto& damage = o.addComponent<Damage>();
        damage.HitedActive = false;
        damage.TimeActive = 0.5f;
        if (hasOwner) damage.Owner = &owner;
        scene->world.start(o);
        scene->frames(2);
        EXPECT_EQ(o.isDestroyPending() || scene->countNamed("grenade") == 0, !hasOwner)
            << "without a fuse start it compares with time 0";
        if (hasOwner) {
            EXPECT_TRUE(scene->physics.isIgnoringCollision(*owner.getComponent<engine::Collider>(),
                                                           *o.getComponent<engine::Collider>()));
        }
        scene->seconds(0.5f);
        EXPECT_EQ(scene->countNamed("grenade"), 0);
    }
}

TEST_F(ProjectileTest, AnExplosionPushesTheBodiesInItsRadiusOnly) {
    engine::SceneObject& near = flying("near", {3, 0, 0});
    engine::SceneObject& far = flying("far", {30, 0, 0});
    scene->world.start(near);
    scene->world.start(far);
    // Lets the bodies settle into the running scene before the blast appears, as it pushes what it
    // finds around it.
    scene->frames(1);
    engine::SceneObject& blast = scene->world.createObject("blast");
    auto& explosion = blast.addComponent<Explosion>();
    explosion.Force = 500;
    explosion.Radius = 10;
    explosion.Sounds = {{"bang"}};
    scene->world.start(blast);
    scene->frames(2);
    EXPECT_GT(near.getComponent<engine::Rigidbody>()->velocity().x, 0);
    EXPECT_EQ(far.getComponent<engine::Rigidbody>()->velocity().x, 0);
    EXPECT_EQ(soundsStarted("bang"), 1);
}

TEST_F(ProjectileTest, DebrisCopiesBurstAroundTheBlastScaledAndGoneAfterTheirTime) {
    engine::SceneObject& piece = templates.prototype("piece");
    // With gravity off, the burst's force is what gives a piece its speed.
    piece.addComponent<engine::Rigidbody>().setUseGravity(false);
    const engine::Template& pieceTemplate = templates.make(piece);
    struct Case {
        bool randomScale;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.randomScale ? "random scale" : "fixed scale");
        engine::SceneObject& blast = scene->world.createObject("burst");
        blast.setPosition({0, 10, 0});
        auto& burst = blast.addComponent<ExplosionObject>();
        burst.DebrisTemplate = &pieceTemplate;
        burst.Num = 30;
        burst.Scale = 4;
        burst.RandomScale = c.randomScale;
        burst.Force = {100, 200, 100};
        burst.LifeTimeObject = 1;
        scene->world.start(blast);
        scene->frames(1);
        int count = 0;
        for (engine::SceneObject* root : scene->world.allRoots()) {
            if (root->name() != "piece") continue;
            ++count;
            const engine::Vec3 offset = root->position() - engine::Vec3{0, 10, 0};
            // Tenths from -10 to 9 (-10 to 19 upwards), and at most one physics step of flight.
            constexpr float kFlown = 0.1f;
            // The fastest piece moves at 4 a second upwards, which is 0.08 in one step and fits
            // within the allowance of 0.1.
            EXPECT_TRUE(offset.x >= -1 - kFlown && offset.x <= 0.9f + kFlown);
            EXPECT_TRUE(offset.z >= -1 - kFlown && offset.z <= 0.9f + kFlown);
            EXPECT_TRUE(offset.y >= -1 - kFlown && offset.y <= 1.9f + kFlown);
            // A force acts through one step of 0.02 s on a body of 1 kg.
            const engine::Vec3 v = root->getComponent<engine::Rigidbody>()->velocity();
            // A force of 100 for 0.02 s on 1 kg gives a speed of 2, and 200 gives 4. These are
            // upper limits only, since a single frame is shorter than a physics step and the
            // pieces may not have moved yet.
            EXPECT_TRUE(std::fabs(v.x) <= 2.01f && std::fabs(v.y) <= 4.01f &&
                        std::fabs(v.z) <= 2.01f);
            const float s = root->localScale().x;
            // A random scale is a whole number from 1 to 3, staying below the Scale of 4, whereas
            // a fixed one is exactly 4.
            if (c.randomScale)
                EXPECT_TRUE(s >= 1 && s <= 3 && s == std::floor(s)) << s;
            else
                EXPECT_EQ(s, 4);
        }
        EXPECT_EQ(count, 30);
        scene->frames(2);
        // By now a physics step has surely passed. One moving piece is enough, because the forces
        // are random and a single one may be close to nothing.
        bool moved = false;
        for (engine::SceneObject* root : scene->world.allRoots())
            moved |= root->name() == "piece" &&
                     lengthSquared(root->getComponent<engine::Rigidbody>()->velocity()) > 0;
        EXPECT_TRUE(moved);
        scene->seconds(1);
        EXPECT_EQ(scene->countNamed("piece"), 0);
        scene->world.destroy(blast);
    }
}

TEST_F(ProjectileTest, AFlashFadesByItsFactorEverySecond) {
    engine::SceneObject& o = scene->world.createObject("flash");
    auto& light = o.addComponent<engine::Light>();
    light.intensity = 3;
    o.addComponent<FlashLight>().LightMult = 2;
    scene->world.start(o);
    scene->seconds(1);
    // The light loses 2 in each second, so 3 becomes 1. Another second would take it to -1, and it
    // is held at 0 instead.
    EXPECT_NEAR(light.intensity, 1, 0.05f);
    scene->seconds(1);
    EXPECT_EQ(light.intensity, 0) << "a faded flash stays out instead of darkening the scene";
}

} // namespace
