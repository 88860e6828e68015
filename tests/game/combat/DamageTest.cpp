// The damage receivers and the destruction: hit points by tag, hits after death, the player's
// failure, the destruction table, debris bursting apart and gone after 3 seconds, the rocket's
// rule for traffic cars.
#include <gtest/gtest.h>

#include "engine/core/Contact.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DamageManager1.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/mission/GameDialogs.h"
#include "tests/game/combat/CombatTestSupport.h"
#include "tests/game/mission/FlowTestSupport.h"

namespace {

using namespace combattest;

// The destruction on "controls" with its explosion and four debris models: each a body with
// two pieces under it, one of them inactive.
class DamageTest : public CombatTest {
  protected:
    // The base fixture comes first because it registers the combat components and loads the "hit"
    // sound. The scene is built last, once the templates that the checker points to exist.
    void SetUp() override {
        CombatTest::SetUp();
        explosion = &templates.make(templates.prototype("blast"));
        // The order matters: bind() picks the debris models by their index in this list.
        for (const char* name : {"carDebris", "droidDebris", "robotDebris", "tankDebris"}) {
            engine::SceneObject& body = templates.prototype(name);
            // The offset of 1 along x lets the debris test tell whether a detached piece keeps its
            // world position.
            templates.child(body, engine::cat(name, "Wheel")).setLocalPosition({1, 0, 0});
            templates.child(body, engine::cat(name, "Hidden")).setActive(false);
            debris.push_back(&templates.make(body));
        }
        scene.emplace();
        checker = &scene->mission.controls->addComponent<RocketColisionChecker>();
        bind(*checker);
    }
    // The scene goes before the base fixture is torn down, so its objects do not outlive the setup
    // they were made under.
    void TearDown() override {
        scene.reset();
        CombatTest::TearDown();
    }
    // Shared by the checker on "controls" and the one a test puts on a rocket, so both use the
    // same models.
    void bind(RocketColisionChecker& c) {
        c.bulletCarExplosion = explosion;
        c.dummyCar = debris[0];
        c.dummydroid = debris[1];
        c.robotDummy = debris[2];
        c.tankDummy = debris[3];
    }
    // An enemy with its receiver, enabled at once.
    template <typename Receiver = DamageManager>
    Receiver& enemy(const std::string& tag, engine::Vec3 at = {5, 0, 5}) {
        engine::SceneObject& o = scene->add("enemy", tag, at);
        auto& receiver = o.addComponent<Receiver>();
        receiver.HitSound = {{"hit"}};
        // One frame passes, so the receiver is up and running before a test hits it.
        scene->frames(1);
        return receiver;
    }

    // Declared before the scene, so it is destroyed after it. The pointers below lead into this
    // object, whose templates keep their addresses as more are made.
    Templates templates;
    const engine::Template* explosion = nullptr;
    std::vector<const engine::Template*> debris;
    std::optional<CombatScene> scene;
    RocketColisionChecker* checker = nullptr;
};

TEST_F(DamageTest, HitPointsOnEnablementByTag) {
    struct Case {
        const char* tag;
        int32_t expected;
    };
    // Player, tank and Enemy have hit points fixed by their tag. The other two tags keep the 250
    // written by the test.
    for (const Case c : {Case{"Player", 3000}, Case{"tank", 100}, Case{"Enemy", 100},
                         Case{"tank2", 250}, Case{"tank1", 250}}) {
        SCOPED_TRACE(c.tag);
        engine::SceneObject& o = scene->add("receiver", c.tag);
        // The object is inactive while the receiver is added, so that its first enablement comes
        // after HP is written, as with a loaded scene.
        o.setActive(false);
        auto& receiver = o.addComponent<DamageManager>();
        receiver.HP = 250; // as a scene file sets it
        o.setActive(true);
        EXPECT_EQ(receiver.HP, c.expected);
        receiver.HP = 7;
        o.setActive(false);
        o.setActive(true);
        // Re-enabling heals the tags with a fixed amount, so a tank goes from 7 back to 100, while
        // tank1 stays at 7.
        EXPECT_EQ(receiver.HP, c.expected == 250 ? 7 : c.expected) << "again on each enablement";
    }
}

// The hit points go 100, 60, 20, -20. The fourth hit would make them -60, so reading -20 proves
// that it was ignored before the subtraction.
TEST_F(DamageTest, TheThirdHitOfFortyDestroysAnEnemyCarAndAFourthIsIgnored) {
    DamageManager& car = enemy("Enemy");
    engine::SceneObject& o = car.object();
    LogCapture log;
    car.ApplyDamage(40);
    car.ApplyDamage(40);
    EXPECT_EQ(RoboTransformControler::carshitcount, 0);
    EXPECT_EQ(soundsStarted("hit"), 2);
    car.ApplyDamage(40);
    // The car is already marked for destruction, but its removal is deferred, so the receiver can
    // still be called and read here.
    car.ApplyDamage(40); // the same frame
    EXPECT_EQ(RoboTransformControler::carshitcount, 1);
    EXPECT_EQ(car.HP, -20);
    EXPECT_EQ(soundsStarted("hit"), 3) << "a hit after death is silent";
    EXPECT_FALSE(fieldValue<bool>(car, "checkonetime"));
    EXPECT_FALSE(o.activeSelf());
    EXPECT_TRUE(o.isDestroyPending());
    EXPECT_EQ(log.lines, std::vector<std::string>{"2"});
    EXPECT_EQ(scene->countNamed("blast"), 1);
    EXPECT_EQ(scene->countNamed("carDebris"), 1);
}

TEST_F(DamageTest, TheDestructionTableByTag) {
    struct Case {
        const char* tag;
        int counted;
        const char* logLine;
        const char* debris; // "" for none
        bool destroyed;
    };
    // Beyond the enemies, a traffic car explodes and is hidden, but it is neither counted nor
    // destroyed. A tag outside the table changes nothing at all.
    const Case cases[] = {
        {"Enemy", 1, "2", "carDebris", true},       {"tank", 1, "dets", "droidDebris", true},
        {"tank1", 1, "dets", "robotDebris", true},  {"tank2", 1, "dets", "tankDebris", true},
        {"tank3", 1, "dets", "robotDebris", true},  {"Enemy1", 1, "dets", "robotDebris", true},
        {"TrafficCar", 0, "3", "carDebris", false}, {"Untagged", 0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The counter is static, so the previous row's destruction would otherwise be added to
        // this one.
        RoboTransformControler::carshitcount = 0;
        engine::SceneObject& target = scene->add("target", c.tag, {3, 0, 4});
        target.setRotation(engine::Quat::fromEuler(0, 90, 0));
        LogCapture log;
        // Blasts made from the bare test template stay in the scene from row to row, so the test
        // compares the difference and not the total.
        const int blastsBefore =
            scene->countNamed("blast"); // the blasts remove themselves in the game
        checker->show_damgaecar(&target);
        EXPECT_EQ(RoboTransformControler::carshitcount, c.counted);
        EXPECT_EQ(log.lines,
                  c.logLine[0] ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
        EXPECT_EQ(target.isDestroyPending(), c.destroyed);
        // The log line column also tells whether the tag is handled: a target without a line must
        // stay active.
        EXPECT_EQ(target.activeSelf(), c.logLine[0] == 0);
        const bool exploded = c.debris[0] != 0;
        EXPECT_EQ(scene->countNamed("blast") - blastsBefore, exploded ? 1 : 0);
        if (exploded) {
            engine::SceneObject* body = scene->world.findByName(c.debris);
            ASSERT_NE(body, nullptr);
            // The pose is compared before another frame runs, because the impulse would carry the
            // debris away from the target's place.
            EXPECT_NEAR(engine::distance(body->position(), {3, 0, 4}), 0, 1e-4f);
            EXPECT_TRUE(
                engine::approximatelyEqual(body->rotation(), engine::Quat::fromEuler(0, 90, 0)));
        }
        // Several rows use the same debris model. Leftovers would let findByName return the body
        // of an earlier row.
        scene->seconds(3.1f); // the debris gone, the next row on a clear scene
        if (target.isActiveInScene() || !target.isDestroyPending()) scene->world.destroy(target);
        scene->frames(1);
    }
}

TEST_F(DamageTest, DebrisPiecesFlyApartUpwardsAndAreGoneThreeSecondsLater) {
    engine::SceneObject& target = scene->add("target", "Enemy", {0, 5, 0});
    checker->show_damgaecar(&target);
    engine::SceneObject* body = scene->world.findByName("carDebris");
    engine::SceneObject* wheel = scene->world.findByName("carDebrisWheel");
    ASSERT_TRUE(body && wheel);
    // The wheel began as a child of the body and has to be detached, so that it can fly on its
    // own.
    EXPECT_EQ(wheel->parent(), nullptr) << "every active piece a root of its own";
    EXPECT_NEAR(wheel->position().x, 1, 1e-4f) << "keeping its world pose";
    EXPECT_EQ(scene->world.findByName("carDebrisHidden"), nullptr)
        << "inactive pieces stay as they are";
    // The upward speed is impulse over mass, 20 / 1 = 20. The sideways parts are checked against a
    // limit of 10 either way, not an exact value.
    for (engine::SceneObject* piece : {body, wheel}) {
        const engine::Vec3 v = piece->getComponent<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(v.y, 20, 1e-3f) << "an impulse of 20 on a body of 1 kg";
        EXPECT_LE(std::fabs(v.x), 10.0f);
        EXPECT_LE(std::fabs(v.z), 10.0f);
    }
    scene->frames(2);
    EXPECT_GT(wheel->position().y, 5.0f);
    // Two frames and 2.9 seconds make 176 frames, just short of the 180 in three seconds. The 9
    // frames that follow bring the total to 185, past the limit.
    scene->seconds(2.9f);
    EXPECT_EQ(scene->countNamed("carDebris"), 1);
    scene->seconds(0.15f);
    EXPECT_EQ(scene->countNamed("carDebris"), 0);
    // The detached wheel no longer goes with the body, so it needs a removal of its own.
    EXPECT_EQ(scene->countNamed("carDebrisWheel"), 0);
}

// DamageManager1 differs from DamageManager in two ways: it restores 100 hit points whatever the
// tag, and it hides its object even when the destruction table has no entry for it. Counting still
// depends on the tag.
TEST_F(DamageTest, TheSimpleReceiverResetsEveryTagAndDeactivatesItsObject) {
    auto& robot = enemy<DamageManager1>("Untagged");
    robot.ApplyDamage(100);
    EXPECT_FALSE(robot.object().activeSelf()) << "whatever its tag";
    EXPECT_EQ(RoboTransformControler::carshitcount, 0);
    auto& droid = enemy<DamageManager1>("tank2");
    droid.HP = 30;
    droid.object().setActive(false);
    droid.object().setActive(true);
    EXPECT_EQ(droid.HP, 100);
    // Exactly the hit points left, so reaching 0 is already a death.
    droid.ApplyDamage(100);
    EXPECT_EQ(RoboTransformControler::carshitcount, 1);
}

// The destruction table has no entry for this tag, and DamageManager leaves the object alone,
// where DamageManager1 would hide it.
TEST_F(DamageTest, AnUntabledEnemyOutOfHitPointsStaysInTheScene) {
    DamageManager& post = enemy("Untagged");
    post.ApplyDamage(150);
    EXPECT_TRUE(post.object().activeSelf());
    EXPECT_FALSE(post.object().isDestroyPending());
    EXPECT_EQ(scene->countNamed("blast"), 0);
}

TEST_F(DamageTest, ARocketBlowsUpATrafficCarWithoutCountingItAndPassesOthers) {
    engine::SceneObject& rocket = scene->add("rocket");
    auto& rule = rocket.addComponent<RocketColisionChecker>();
    bind(rule);
    engine::SceneObject& traffic = scene->add("traffic", "TrafficCar", {8, 0, 0});
    engine::SceneObject& enemyCar = scene->add("enemyCar", "Enemy", {9, 0, 0});
    LogCapture log;
    // The collision handler is called directly with a contact that names just the other object, so
    // the outcome does not depend on physics. An enemy car must be left untouched by this rule.
    rule.onCollisionEnter(engine::Contact{&enemyCar, {}, {}, {}});
    EXPECT_TRUE(enemyCar.activeSelf());
    rule.onCollisionEnter(engine::Contact{&traffic, {}, {}, {}});
    EXPECT_FALSE(traffic.activeSelf());
    EXPECT_FALSE(traffic.isDestroyPending());
    EXPECT_FALSE(rocket.isDestroyPending());
    // The rocket's own path logs "1", which tells it apart from show_damgaecar, where a traffic
    // car logs "3".
    EXPECT_EQ(log.lines, std::vector<std::string>{"1"});
    EXPECT_EQ(RoboTransformControler::carshitcount, 0);
    EXPECT_EQ(scene->countNamed("carDebris"), 1);
}

TEST_F(DamageTest, WithoutTheDestructionOnControlsADeathIsALoggedSceneFault) {
    DamageManager& car = enemy("Enemy");
    // This removes the component and leaves "controls" in place. The frame after it lets the
    // removal take effect before the hit.
    scene->world.destroy(*checker);
    scene->frames(1);
    LogCapture log;
    // The guard keeps the failure inside the scene and logs it, so the test goes on and can count
    // exactly one error.
    scene->world.guard(&car, "test", [&] { car.ApplyDamage(200); });
    EXPECT_EQ(log.errors.size(), 1u);
}

// The player's form with the mission's camera rig: the failed dialog and the removal.
class PlayerDamageTest : public CombatTest {
  protected:
    // The store and the input are shared across the program, so what an earlier test left in them
    // is cleared before the mission is built.
    void SetUp() override {
        CombatTest::SetUp();
        engine::store().deleteAll();
        engine::input().reset();
    }
};

TEST_F(PlayerDamageTest,
       ThePlayersFormOutOfHitPointsFailsTheMissionAndGoesAfterOneAndAHalfSeconds) {
    missiontest::FlowScene flow(0);
    engine::SceneObject& form = *flow.mission.players[0];
    // The tag is set before the receiver is added, because the tag decides the hit points on
    // enablement.
    form.setTag("Player");
    auto& receiver = form.addComponent<DamageManager>();
    flow.frames(2);
    EXPECT_EQ(receiver.HP, 3000);
    // This leaves one hit point, so the dialog must stay closed until the next hit takes it.
    receiver.ApplyDamage(2999);
    EXPECT_FALSE(flow.rig.dialogs->failed->activeSelf());
    LogCapture log;
    receiver.ApplyDamage(1);
    EXPECT_TRUE(flow.rig.dialogs->failed->activeSelf());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "misionfail"), 1);
    receiver.ApplyDamage(0); // still at 0, and the once-flag still set: fails again
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "misionfail"), 2);
    EXPECT_TRUE(fieldValue<bool>(receiver, "checkonetime"));
    // The dialog froze the game: the removal waits for scaled time.
    flow.mission.world.setTimeScale(1);
    // 89 frames are about 1.48 seconds, just under the delay of 1.5, and two more bring it to
    // about 1.52. The pair of checks therefore brackets the moment of removal.
    flow.mission.frames(89);
    EXPECT_FALSE(form.isDestroyPending());
    flow.mission.frames(2);
    EXPECT_TRUE(form.isDestroyPending() || flow.mission.world.findByName("robot") == nullptr);
}

} // namespace
