// The shooters' aim and patrol, their fire trigger and death, the plain bullet, the health bar,
// the spawner's cap and interval, the dummy's states.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/kits/PathFollower.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/combat/Bullet.h"
#include "game/combat/DummyController.h"
#include "game/combat/EnemyShoot1.h"
#include "game/combat/EnemyShoot2.h"
#include "game/combat/PlayerHealth.h"
#include "game/combat/SceneController.h"
#include "game/combat/ShooterHealth.h"
#include "game/combat/Spawner.h"
#include "game/combat/WeaponController1.h"
#include "game/mission/WeaponLauncher.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using namespace combattest;

// Fixture shared by the shooter and dummy tests. The templates live beside the scene rather than
// in it, so a prototype such as "round" or "car" is not counted among the scene's own objects.
class ShootersTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The scene is built only after the base set-up has run, and TearDown undoes the two in
        // reverse, so the scene never outlives what the base class prepared for it.
        scene.emplace();
    }
    void TearDown() override {
        scene.reset();
        CombatTest::TearDown();
    }
    // A shooter at the origin on a path along +X, its turret, and three watched objects.
    template <typename Aim> Aim& shooter(engine::Vec3 d0, engine::Vec3 d1, engine::Vec3 d2) {
        // The references are local, but self, turret and watched are overwritten on each call. A
        // test that calls this twice has to destroy the earlier objects itself.
        engine::World& world = scene->world;
        self = &world.createObject("shooter");
        turret = &world.createObject("turret", self);
        auto& path = self->addComponent<engine::PathFollower>();
        path.waypoints = {&scene->add("wp0", "Untagged", {100, 0, 0}),
                          &scene->add("wp1", "Untagged", {-100, 0, 0})};
        path.speed = 1;
        auto& aim = self->addComponent<Aim>();
        aim.shoot = turret;
        watched = {&scene->add("w0", "Player", d0), &scene->add("w1", "Player", d1),
                   &scene->add("w2", "Player", d2)};
        aim.Target = {watched[0], watched[1], watched[2]};
        // Started last, once the path, the turret and all three targets are assigned, so that no
        // component begins with an empty reference.
        world.start(*self);
        return aim;
    }
    // Valid only between a call to shooter() and the destruction of self, because the component is
    // dereferenced unchecked.
    engine::PathFollower& patrol() const { return *self->getComponent<engine::PathFollower>(); }

    Templates templates;
    std::optional<CombatScene> scene;
    engine::SceneObject* self = nullptr;
    engine::SceneObject* turret = nullptr;
    std::vector<engine::SceneObject*> watched;
};

TEST_F(ShootersTest, TheTurretTracksFromAfarWhileTheShooterHaltsOnlyWithEverythingClose) {
    struct Case {
        engine::Vec3 d0, d1, d2;
        bool turretTurns;
        bool halted;
    };
    // The rows bracket two distances. The turret follows entry 0 at 100 but not at 400. The
    // shooter halts with its targets at 20, 25 and 25, while a single one at 40 keeps it moving,
    // whichever entry that is.
    const Case cases[] = {
        {{0, 0, 100}, {0, 0, 200}, {0, 0, 200}, true, false},
        {{0, 0, 20}, {0, 0, 25}, {0, 0, -25}, true, true},
        {{0, 0, 20}, {0, 0, 40}, {0, 0, 25}, true, false},
        {{0, 0, 400}, {0, 0, 200}, {0, 0, 200}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("entry 0 at ", c.d0.z, ", 1 at ", c.d1.z));
        shooter<EnemyShoot1>(c.d0, c.d1, c.d2);
        // The lift forces the turret to pitch as well as yaw. Level aim at a target 100 away would
        // give a dot of about 100/√10025 = 0.9988 and at 20 away about 0.970, both under the 0.999
        // asked for below.
        watched[0]->setPosition(watched[0]->position() + engine::Vec3{0, 5, 0});
        scene->frames(3);
        const engine::Vec3 toTarget =
            engine::normalized(watched[0]->position() - turret->position());
        // Compared as a bool so that one line serves both outcomes. In the 400 row even a level
        // turret along +Z would score about 0.9999, so the expected false means that it points
        // somewhere else entirely.
        EXPECT_EQ(engine::dot(turret->forward(), toTarget) > 0.999f, c.turretTurns);
        EXPECT_EQ(patrol().isPaused(), c.halted);
        // The cases share one scene, so the shooter and its targets go before the next row builds
        // its own under the same names. The waypoints stay behind, which is harmless because each
        // shooter gets a fresh pair.
        scene->world.destroy(*self);
        for (engine::SceneObject* w : watched)
            scene->world.destroy(*w);
        scene->frames(1);
    }
}

TEST_F(ShootersTest, TheSecondKindTurnsWholeWithinThirtyAndNeverHalts) {
    // Entry 0 starts at 31, just outside the turning range of thirty, and the other two are far
    // off, so nothing should turn the body yet.
    EnemyShoot2& aim = shooter<EnemyShoot2>({31, 0, 0}, {0, 0, 200}, {0, 0, 200});
    scene->frames(2);
    EXPECT_LT(
        engine::dot(self->forward(), engine::normalized(watched[0]->position() - self->position())),
        0.99f);
    // Placed relative to the shooter because the patrol may have moved it since the start. The
    // distance is then exactly 29 when the frame begins, and one frame must be enough to face it.
    watched[0]->setPosition(self->position() + engine::Vec3{0, 0, 29});
    scene->frames(1);
    EXPECT_GT(
        engine::dot(self->forward(), engine::normalized(watched[0]->position() - self->position())),
        0.999f);
    EXPECT_FALSE(patrol().isPaused());
    aim.Die();
    scene->frames(1);
    EXPECT_EQ(scene->countNamed("turret"), 0) << "the aiming part at once";
    // With the frame already run this is about 4.92 s after Die(), and the next wait brings it to
    // about 5.07 s, so the two checks enclose a delay of five seconds for the body.
    scene->seconds(4.9f);
    EXPECT_EQ(scene->countNamed("shooter"), 1);
    scene->seconds(0.15f);
    EXPECT_EQ(scene->countNamed("shooter"), 0);
}

// Follows one trigger through its range limit, its opening delay, its steady rate, its log line
// and its handling of a weapon that is not there.
TEST_F(ShootersTest, TheFireTriggerShootsASecondAfterATargetComesWithinFifty) {
    engine::SceneObject& shooterObject = scene->add("shooter");
    engine::SceneObject& gun = scene->add("gun");
    auto& launcher = gun.addComponent<WeaponLauncher>();
    launcher.Missile = &templates.make(templates.prototype("round"));
    // Keeps the magazine out of the count of rounds, so only the trigger and the launcher's rate
    // decide how many appear.
    launcher.InfinityAmmo = true;
    auto& trigger = shooterObject.addComponent<WeaponController1>();
    trigger.WeaponLists = {&gun};
    engine::SceneObject& player = scene->add("player", "Player", {0, 0, 50});
    trigger.target = {&player, &scene->add("off", "Player", {0, 0, 500}),
                      &scene->add("off2", "Player", {0, 0, 500})};
    // A full second at exactly 50 without a round shows that the limit itself is outside the
    // range. Moving one unit nearer is what starts the delay.
    scene->frames(60);
    EXPECT_EQ(scene->countNamed("round"), 0) << "nothing at 50";
    player.setPosition({0, 0, 49});
    LogCapture log;
    // The frames are counted from the move to 49: none after 59, one after 61. The gap of two
    // leaves room for the frame in which the delay falls due.
    scene->frames(59);
    EXPECT_EQ(scene->countNamed("round"), 0);
    scene->frames(2);
    EXPECT_EQ(scene->countNamed("round"), 1) << "a second later";
    // Sixty more frames hold four further shots, at 13, 26, 39 and 52 after the first. The next
    // would come at 65, so the total is five.
    scene->seconds(1);
    EXPECT_EQ(scene->countNamed("round"), 5) << "then at the launcher's rate, 13 frames apart";
    // Entry 0 has been in range all this while without this line being logged. It appears only
    // when the third entry comes close, and once for the single frame run after that.
    EXPECT_TRUE(std::find(log.lines.begin(), log.lines.end(), "shoooot") == log.lines.end());
    trigger.target[2]->setPosition({0, 0, 10});
    scene->frames(1);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "shoooot"), 1);
    // The list holds one weapon, so 0 is the only valid index. The direct call below must return
    // without reading past the end.
    trigger.CurrentWeapon = 3;
    trigger.Weapon(); // outside WeaponLists: nothing
    scene->world.destroy(gun);
    // Seventy frames outlast the one-second delay, so every call that was pending when the gun
    // went comes due within this wait.
    scene->frames(70); // the calls scheduled meanwhile find no weapon
}

TEST_F(ShootersTest, TheHandKillsTheShooterOnlyWithItsBarEmpty) {
    // All targets stand at 500 so that aiming and halting play no part here.
    shooter<EnemyShoot1>({0, 0, 500}, {0, 0, 500}, {0, 0, 500});
    auto& bar = scene->add("bar").addComponent<engine::Image>();
    bar.setFillAmount(1);
    auto& health = self->addComponent<ShooterHealth>();
    health.HealthBar = &bar.object();
    engine::SceneObject& hand = scene->add("hand", "PlayerHand");
    engine::SceneObject& foot = scene->add("foot", "Player");
    LogCapture log;
    // The foot goes first, and the whole log is compared afterwards, so a line caused by any tag
    // other than the hand's would fail the test. With the bar full the hand is logged but kills
    // nothing.
    health.onTriggerEnter(foot);
    health.onTriggerEnter(hand);
    scene->frames(1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Collider:PlayerHand"});
    EXPECT_EQ(scene->countNamed("turret"), 1);
    // Only the fill differs from the touch before, which ties the death to the empty bar and not
    // to the number of touches.
    bar.setFillAmount(0);
    health.onTriggerEnter(hand);
    scene->frames(1);
    EXPECT_EQ(scene->countNamed("turret"), 0);
    EXPECT_EQ(self->getComponent<ShooterHealth>(), nullptr) << "it removes itself";
}

TEST_F(ShootersTest, APlainBulletMovesPointEightASecondAndEndsAfterTwoRealSeconds) {
    engine::SceneObject& o = scene->add("bullet");
    o.addComponent<Bullet>();
    scene->seconds(1.95f);
    // The expected distance is 0.8 × 1.95 = 1.56. The tolerance of 0.03 covers about two frames of
    // travel at 0.8/60 = 0.013 each.
    EXPECT_NEAR(o.position().z, 0.8f * 1.95f, 0.03f);
    scene->seconds(0.1f);
    EXPECT_EQ(scene->countNamed("bullet"), 0);
}

TEST_F(ShootersTest, ThePlayersBarReadsHundredthsAndTheDeathEffectComesOnce) {
    engine::SceneObject& o = scene->add("hero");
    o.addComponent<engine::AudioSource>();
    auto& health = o.addComponent<PlayerHealth>();
    // Deliberately not 100, so that a bar divided by the maximum can be told from one divided by a
    // hundred.
    health.maxHealth = 200;
    health.deathSound = {"bang"};
    health.particles = &templates.make(templates.prototype("smoke"));
    auto& bar = scene->add("bar").addComponent<engine::Image>();
    health.healthProgress = &bar;
    scene->frames(2);
    EXPECT_EQ(bar.fillAmount(), 1);
    // 50 reads as 50/100 = 0.5. Measured against the maximum of 200 it would be 0.25.
    health.currentHealth = 50;
    scene->frames(1);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-4f);
    health.currentHealth = 0;
    scene->frames(1);
    EXPECT_TRUE(health.playerDead);
    // Health comes back and then drops below zero, a second crossing into death. The smoke and the
    // sound must still have come only once.
    health.currentHealth = 100;
    scene->frames(1);
    health.currentHealth = -5;
    scene->frames(1);
    EXPECT_EQ(scene->countNamed("smoke"), 1);
    EXPECT_EQ(soundsStarted("bang"), 1);
}

TEST_F(ShootersTest, TheSpawnerTopsUpToItsCapAtItsInterval) {
    engine::SceneObject& point = scene->add("spawner", "Untagged", {100, 0, 100});
    auto& spawner = point.addComponent<Spawner>();
    engine::SceneObject& car = templates.prototype("car");
    // Tagged before the template is made, so that the copies carry the tag by which they are
    // counted.
    car.setTag("Enemy");
    spawner.ObjectSpawn = &templates.make(car);
    spawner.ObjectCount = 3;
    spawner.TimeSpawn = 1;
    spawner.Radiun = 10;
    scene->frames(1);
    EXPECT_EQ(scene->world.countByTag("Enemy"), 0) << "the game clock is below the first interval";
    scene->seconds(1);
    EXPECT_EQ(scene->world.countByTag("Enemy"), 1);
    // Five seconds would allow five more copies at one a second. The count stops at three because
    // of the cap.
    scene->seconds(5);
    EXPECT_EQ(scene->world.countByTag("Enemy"), 3) << "the cap";
    for (engine::SceneObject* copy : scene->world.findAllByTag("Enemy")) {
        const engine::Vec3 offset = copy->position() - point.position();
        EXPECT_EQ(offset.y, 20);
        // Offsets are whole numbers from -10 to 9: the upper end of the draw is exclusive. The
        // sideways scale below follows the same pattern, 5 to 19, with one draw shared by x and z.
        EXPECT_TRUE(offset.x >= -10 && offset.x <= 9 && offset.x == std::floor(offset.x));
        const float s = copy->localScale().x;
        EXPECT_TRUE(s >= 5 && s <= 19 && s == copy->localScale().z);
    }
    // A deactivated copy drops out of the count and so frees a place. The last spawn was some
    // seconds ago, so the replacement need not wait.
    scene->world.findByTag("Enemy")->setActive(false);
    scene->frames(1);
    EXPECT_EQ(scene->world.countByTag("Enemy"), 3) << "the interval had passed: at once";
    // This time a copy was spawned just one frame earlier, so the interval has to run again: still
    // two after 0.9 s, three after 1.05 s.
    scene->world.findByTag("Enemy")->setActive(false);
    scene->seconds(0.9f);
    EXPECT_EQ(scene->world.countByTag("Enemy"), 2);
    scene->seconds(0.15f);
    EXPECT_EQ(scene->world.countByTag("Enemy"), 3);
}

// A dummy with its animator and capsule, its light and explosion, and the scene controller.
class DummyTest : public ShootersTest {
  protected:
    DummyController& dummy(bool canWalk) {
        engine::World& world = scene->world;
        // The controller is in the scene before the dummy starts. Its state gates the walking, and
        // tests set it to 1 to let the action begin.
        game = &scene->add("GameController", "GameController").addComponent<SceneController>();
        figure = &world.createObject("dummy");
        figure->addComponent<engine::Animator>();
        figure->addComponent<engine::CapsuleCollider>();
        auto& d = figure->addComponent<DummyController>();
        d.canWalk = canWalk;
        d.m_Light = &scene->add("lamp").addComponent<engine::Light>();
        engine::SceneObject& blast = scene->add("explosion");
        // Hidden at first, so that finding it active later proves that BlowUp() switched it on.
        blast.setActive(false);
        d.explosion = &blast;
        world.start(*figure);
        scene->frames(1);
        return d;
    }
    // The blend value through which the tests observe movement. It needs a living figure, so it
    // cannot be read after BlowUp() has taken effect.
    float forward() const { return figure->getComponent<engine::Animator>()->getFloat("Forward"); }

    SceneController* game = nullptr;
    engine::SceneObject* figure = nullptr;
};

TEST_F(DummyTest, AWalkerStaysAtHalfARunnerReachesOneAfterASecondAndNothingBeforeTheAction) {
    DummyController& d = dummy(true);
    EXPECT_EQ(d.state, DummyController::DummyState::Walk);
    scene->seconds(1);
    EXPECT_EQ(forward(), 0) << "the opening tour still runs";
    game->state = 1;
    scene->seconds(3);
    const float walking = forward();
    EXPECT_GT(walking, 0.1f);
    // The walk value creeps upwards: still rising after three seconds, yet not above 0.5 after
    // thirty more.
    scene->seconds(30);
    EXPECT_GT(forward(), walking);
    EXPECT_LE(forward(), 0.5f);
    d.Run();
    scene->seconds(0.4f);
    EXPECT_LT(forward(), 1);
    scene->seconds(0.7f);
    // Exact equality is intended: a run has to land on 1 within 1.1 s, not merely approach it as
    // the walk approaches its half.
    EXPECT_EQ(forward(), 1);
}

TEST_F(DummyTest, ADummyThatCannotWalkIgnoresRun) {
    DummyController& d = dummy(false);
    game->state = 1;
    d.Run();
    scene->seconds(1);
    EXPECT_EQ(d.state, DummyController::DummyState::Idle);
    EXPECT_EQ(forward(), 0);
}

TEST_F(DummyTest, ACaughtDummyHangsFrozenUnderItsHolderAndBlowsUpThere) {
    DummyController& d = dummy(true);
    game->state = 1;
    scene->seconds(1);
    engine::SceneObject& head = scene->add("head", "Untagged", {5, 3, 0});
    d.IsCaught(&head);
    EXPECT_EQ(d.state, DummyController::DummyState::Idle);
    EXPECT_FALSE(figure->getComponent<engine::CapsuleCollider>()->isEnabled());
    EXPECT_EQ(forward(), 0);
    EXPECT_EQ(figure->parent(), &head);
    // The figure snaps to a fixed offset in the holder's space and does not keep the place where
    // it was caught. With the head moved to x = 9 it must therefore stand at 9.0075.
    EXPECT_NEAR(engine::distance(figure->localPosition(), {0.0075f, 0.011f, -0.0028f}), 0, 1e-6f);
    head.setPosition({9, 3, 0});
    EXPECT_NEAR(figure->position().x, 9.0075f, 1e-4f);
    scene->seconds(1);
    EXPECT_EQ(forward(), 0) << "frozen";
    // The explosion is handed to the holder, not left under the dummy, so it survives when the
    // dummy and its lamp are removed a frame later.
    d.BlowUp();
    engine::SceneObject* blast = scene->world.findByName("explosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->parent(), &head);
    EXPECT_TRUE(blast->activeSelf());
    scene->frames(1);
    EXPECT_EQ(scene->countNamed("dummy"), 0);
    EXPECT_EQ(scene->countNamed("lamp"), 0);
}

} // namespace
