// Collision-enter and trigger-enter: who hears them, how often, what they carry, and
// hooks that destroy, disable or fail while events are being delivered.
#include <string_view>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

using Heard = std::vector<std::string>;

class CollisionEventTest : public PhysicsTest {
  protected:
    // Each call adds one more recorder, so an object can carry several. The position among the
    // object's components matters to tests that place a recorder before or after another hook.
    // References are kept while further components are added, so a component must stay at its
    // address.
    HookRecorder& listen(SceneObject& object) {
        auto& recorder = object.addComponent<HookRecorder>();
        return recorder;
    }
};

// Destroys the other object at once and flushes, as a scene switch in a hook would.
class Annihilator : public Component {
  public:
    // Flushing inside the hook completes the destruction while the contact is still being
    // delivered, so the delivery code must cope with an object that disappears between two hooks.
    void onCollisionEnter(const Contact& contact) override {
        world().destroy(*contact.other.require());
        world().flushDestruction();
    }
    // After the flush the reference to the other object must not be used again, neither here nor
    // by hooks later in the same delivery.
    void onTriggerEnter(SceneObject& other) override {
        world().destroy(other);
        world().flushDestruction();
    }
};

// Uses a reference that the scene left unbound.
class Broken : public Component {
  public:
    Ref<SceneObject> target;
    // With target unbound, this access raises an error that delivery has to catch and log, so that
    // the remaining hooks still run.
    void onCollisionEnter(const Contact&) override { target->setActive(false); }
};

} // namespace

// The crate falls from 6 m through the zone, which spans 2.5 to 3.5 m, and lands on the ground.
// Both recorders on an object must hear the same events in that order, and the floor, which the
// zone does not touch, hears no trigger.
TEST_F(CollisionEventTest, TriggerEnterOnlyForTriggersAndToEveryComponentOfBothObjects) {
    SceneObject& floor = ground();
    SceneObject& zone = box("zone", {{0, 3, 0}, {4, 1, 4}, 0, true});
    SceneObject& crate = box("crate", {{0, 6, 0}});
    HookRecorder* zoneHooks[] = {&listen(zone), &listen(zone)};
    HookRecorder* crateHooks[] = {&listen(crate), &listen(crate)};
    HookRecorder& floorHooks = listen(floor);
    steps(150);
    for (HookRecorder* r : zoneHooks)
        EXPECT_EQ(r->heard, (Heard{"trigger:crate"}));
    for (HookRecorder* r : crateHooks)
        EXPECT_EQ(r->heard, (Heard{"trigger:zone", "collision:ground"}));
    EXPECT_EQ(floorHooks.heard, (Heard{"collision:crate"}));
}

// The boxes stay in contact for many steps after landing, yet each pair may be reported just once.
// The box standing aside shows that events reach only the objects that touch.
TEST_F(CollisionEventTest, CollisionEnterOncePerTouchingPair) {
    ground();
    SceneObject& lower = box("lower", {{0, 1, 0}});
    SceneObject& upper = box("upper", {{0, 3, 0}});
    SceneObject& aside = box("aside", {{5, 1, 0}});
    HookRecorder& lowerHooks = listen(lower);
    HookRecorder& upperHooks = listen(upper);
    HookRecorder& asideHooks = listen(aside);
    steps(200);
    // Sorted because the test is about which contacts are heard, not about their order.
    std::sort(lowerHooks.heard.begin(), lowerHooks.heard.end());
    EXPECT_EQ(lowerHooks.heard, (Heard{"collision:ground", "collision:upper"}));
    EXPECT_EQ(upperHooks.heard, (Heard{"collision:lower"}));
    EXPECT_EQ(asideHooks.heard, (Heard{"collision:ground"}));
}

TEST_F(CollisionEventTest, ContactCarriesPointNormalAndRelativeVelocity) {
    SceneObject& floor = ground();
    SceneObject& crate = box("crate", {{2, 2, 1}});
    HookRecorder& crateHooks = listen(crate);
    HookRecorder& floorHooks = listen(floor);
    steps(100);
    // Checked with ASSERT because the entries are indexed below.
    ASSERT_EQ(crateHooks.contacts.size(), 1u);
    ASSERT_EQ(floorHooks.contacts.size(), 1u);
    const Contact& onCrate = crateHooks.contacts[0];
    EXPECT_EQ(onCrate.other.get(), &floor);
    EXPECT_NEAR(onCrate.point.y, 0.0f, 0.1f); // a step's fall of penetration at most
    // The contact point may lie anywhere on the crate's bottom face, which reaches 0.5 m to either
    // side of x = 2.
    EXPECT_NEAR(onCrate.point.x, 2.0f, 0.6f);
    EXPECT_NEAR(onCrate.normal.y, 1.0f, 1e-3f);   // from the ground towards the crate
    EXPECT_LT(onCrate.relativeVelocity.y, -3.0f); // it came down at about 5 m/s
    const Contact& onFloor = floorHooks.contacts[0];
    EXPECT_EQ(onFloor.other.get(), &crate);
    // Both objects hear of the same touch, each from its own side, so the normal and the relative
    // velocity change sign.
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -onCrate.relativeVelocity.y, 1e-4f);
}

TEST_F(CollisionEventTest, IgnoredPairsPassThroughEachOtherSilently) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        // Each pass builds its own world, so bodies and ignored pairs from the first pass cannot
        // influence the second.
        World local;
        PhysicsWorld localPhysics(local);
        auto make = [&](const char* name, Vec3 position, float mass) -> SceneObject& {
            SceneObject& o = local.createObject(name);
            o.setPosition(position);
            o.addComponent<BoxCollider>().setSize({2, 0.5f, 2});
            if (mass > 0) o.addComponent<Rigidbody>();
            o.addComponent<HookRecorder>();
            local.start(o);
            return o;
        };
        SceneObject& platform = make("platform", {0, 0, 0}, 0);
        SceneObject& owner = make("owner", {0, 0.26f, 0}, 1); // resting on the platform already
        SceneObject& shot = make("shot", {0, 3, 0}, 1);
        // The call is made in both passes: with false, on a pair that was not being ignored, it
        // must leave collisions working as usual.
        localPhysics.ignoreCollision(*shot.getComponent<BoxCollider>(),
                                     *platform.getComponent<BoxCollider>(), ignore);
        localPhysics.ignoreCollision(*shot.getComponent<BoxCollider>(),
                                     *owner.getComponent<BoxCollider>(), ignore);
        localPhysics.ignoreCollision(*owner.getComponent<BoxCollider>(),
                                     *platform.getComponent<BoxCollider>(), ignore);
        // Asked with the colliders in the opposite order from the call above: an ignored pair has
        // no direction.
        EXPECT_EQ(localPhysics.isIgnoringCollision(*platform.getComponent<BoxCollider>(),
                                                   *owner.getComponent<BoxCollider>()),
                  ignore);
        for (int i = 0; i < 100; ++i)
            local.step(Time::kPhysicsStepSeconds);
        if (ignore) {
            EXPECT_LT(shot.position().y, -5.0f);
            EXPECT_LT(owner.position().y, -5.0f);
            EXPECT_TRUE(shot.getComponent<HookRecorder>()->heard.empty());
            EXPECT_TRUE(platform.getComponent<HookRecorder>()->heard.empty());
        } else {
            // The boxes are 0.5 m high and the platform is centred on 0, so stacked centres sit at
            // 0.5 and 1.0.
            EXPECT_NEAR(owner.position().y, 0.5f, 0.05f);
            EXPECT_NEAR(shot.position().y, 1.0f, 0.05f);
        }
    }
}

TEST_F(CollisionEventTest, CollisionReturnsOnceNoLongerIgnored) {
    ground();
    SceneObject& crate = box("crate", {{0, 0.5f, 0}});
    SceneObject& shot = box("shot", {{0, 0.5f, 0}, Vec3::one(), 1, false, false});
    physics.ignoreCollision(*crate.getComponent<BoxCollider>(), *shot.getComponent<BoxCollider>());
    steps(5);
    // Both boxes occupy the same place; without the ignored pair the overlap would push them
    // apart.
    EXPECT_NEAR(shot.position().x, 0.0f, 1e-4f);
    physics.ignoreCollision(*crate.getComponent<BoxCollider>(), *shot.getComponent<BoxCollider>(),
                            false);
    steps(30);
    // Two 1 m boxes that just touch have centres 1 m apart. The distance is compared because the
    // direction of the push is not fixed.
    EXPECT_GT(distance(shot.position(), crate.position()), 0.9f);
}

TEST_F(CollisionEventTest, OwnTriggerNeverReportsItsOwnBody) {
    ground();
    SceneObject& robot = world.createObject("robot");
    robot.setPosition({0, 3, 0});
    robot.addComponent<BoxCollider>();
    SceneObject& hand = world.createObject("hand", &robot);
    hand.setLocalPosition({0, -0.2f, 0}); // reaches 0.2 m below the robot's box
    hand.addComponent<SphereCollider>().setTrigger(true);
    // The only body sits on the parent, and the hand's collider must attach to it. The whole
    // hierarchy is built before it is started.
    robot.addComponent<Rigidbody>();
    HookRecorder& robotHooks = robot.addComponent<HookRecorder>();
    HookRecorder& handHooks = hand.addComponent<HookRecorder>();
    world.start(robot);
    EXPECT_EQ(hand.getComponent<SphereCollider>()->attachedRigidbody(),
              robot.getComponent<Rigidbody>());
    SceneObject& victim = box("victim", {{3, 0.5f, 0}});
    steps(100);
    // The robot hears its landing, and through its hand, the trigger on the ground.
    EXPECT_EQ(handHooks.heard, (Heard{"trigger:ground"}));
    std::sort(robotHooks.heard.begin(), robotHooks.heard.end());
    EXPECT_EQ(robotHooks.heard, (Heard{"collision:ground", "trigger:ground"}));
    // The hand follows the body: moving the robot next to the victim reaches it.
    robot.setPosition({2.2f, 0.5f, 0});
    // At x = 2.2 the hand's sphere reaches 2.7, past the victim's near face at 2.5.
    steps(2);
    EXPECT_EQ(handHooks.heard.back(), "trigger:victim");
    (void)victim;
}

TEST_F(CollisionEventTest, HooksThatDestroyOrFailDoNotBreakDelivery) {
    int errors = 0;
    // The sink counts errors alone, which is how the failure of the broken hook becomes visible to
    // the test.
    const int sink =
        addLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    SceneObject& floor = ground();
    // Added before the floor's recorder, so the failure happens first and the recorder shows
    // whether delivery went on.
    floor.addComponent<Broken>();
    HookRecorder& floorHooks = listen(floor);
    SceneObject& mine = box("mine", {{0, 3, 0}, {4, 1, 4}, 0, true});
    HookRecorder& before = listen(mine);
    mine.addComponent<Annihilator>();
    HookRecorder& after = listen(mine);
    std::vector<SceneObject*> crates;
    // The crates are 0.5 m wide and 0.9 m apart, so they do not touch each other. Their undersides
    // start at 3.55 m, just above the mine's top at 3.5 m, so they fall in together and several
    // events are pending while crates are being destroyed.
    for (int i = 0; i < 4; ++i) {
        SceneObject& c =
            box("crate" + std::to_string(i), {{i * 0.9f - 1.5f, 3.8f, 0}, {0.5f, 0.5f, 0.5f}});
        listen(c);
        crates.push_back(&c);
    }
    // Lands well away from the mine, so it survives to set off the floor's broken hook.
    SceneObject& far = box("far", {{10, 2, 0}});
    steps(100);
    // The sink refers to the local counter and must be removed before that goes out of scope.
    removeLogSink(sink);
    // The mine swallowed each crate as it entered: heard before, gone for the rest.
    EXPECT_EQ(before.heard.size(), 4u);
    EXPECT_TRUE(after.heard.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(world.findByName("crate" + std::to_string(i)), nullptr);
    // The broken hook was logged and the recorder after it still heard the landing.
    EXPECT_GE(errors, 1);
    EXPECT_EQ(floorHooks.heard, (Heard{"collision:far"}));
    // The ground, the mine and the far box remain; the destroyed crates must have taken their
    // bodies with them.
    EXPECT_EQ(physics.bodyCount(), 3u);
    (void)far;
}

TEST_F(CollisionEventTest, ColliderTurnedIntoATriggerLetsItsBodyFallThrough) {
    ground();
    SceneObject& ghost = box("ghost", {{0, 3, 0}});
    HookRecorder& hooks = listen(ghost);
    ghost.getComponent<BoxCollider>()->setTrigger(true);
    // Becoming a trigger must not detach the collider from its body, which goes on falling.
    EXPECT_EQ(ghost.getComponent<BoxCollider>()->attachedRigidbody(), &bodyOf(ghost));
    steps(60);
    EXPECT_LT(ghost.position().y, -1.0f);
    EXPECT_EQ(hooks.heard, (Heard{"trigger:ground"}));
    // And back: through the registry, as a scenario would write it.
    ghost.setPosition({0, 3, 0});
    // Moving the object does not clear the speed gained in the fall, so it is reset for the second
    // drop to start from rest.
    bodyOf(ghost).setVelocity(Vec3::zero());
    // Writing the field by name must have the same effect as calling setTrigger(false), including
    // the switch back to a solid collider.
    ASSERT_TRUE(registry()
                    .find("BoxCollider")
                    ->findField("isTrigger")
                    ->set(ghost.getComponent<BoxCollider>(), 0, false));
    steps(100);
    EXPECT_NEAR(ghost.position().y, 0.5f, 0.02f);
    // The list covers both drops: the first adds only the trigger event, the second only the
    // collision.
    EXPECT_EQ(hooks.heard, (Heard{"trigger:ground", "collision:ground"}));
}
