// The enemy droid: patrol, notice, turn, close in, fire, die, and losing its quarry.
#include "KitControlsTestSupport.h"

#include "engine/kits/Droid.h"

namespace kitstest {
namespace {

using engine::Droid;
using engine::DroidState;
using engine::Vec3;

// What a game's weapon and health would be: a shot counter and hit points.
class TestGun : public engine::Component {
  public:
    int shots = 0;
    void Shoot() { ++shots; }
    // Makes the method callable by name. The droid knows this class just as the string "TestGun",
    // and its fire operation, left at the default by droid(), has to find "Shoot" here.
    static void describe(engine::TypeBuilder<TestGun>& b) { b.op("Shoot", &TestGun::Shoot); }
};
class TestHealth : public engine::Component {
  public:
    int HP = 100;
    // The droid reads its hit points through this name, so renaming the field in the registry
    // would cut it off from its health.
    static void describe(engine::TypeBuilder<TestHealth>& b) { b.field("HP", &TestHealth::HP); }
};

class DroidTest : public KitControlsTest {
  protected:
    void SetUp() override {
        KitControlsTest::SetUp();
        // The names must match the fireComponent and healthComponent strings that droid() sets.
        engine::registry().add<TestGun>("TestGun", &TestGun::describe);
        engine::registry().add<TestHealth>("TestHealth", &TestHealth::describe);
    }
    // A droid at the origin facing +Z on a patrol along +X, its gun on a child.
    Droid& droid() {
        engine::SceneObject& o = world.createObject("droid");
        auto& path = o.addComponent<engine::PathFollower>();
        path.waypoints = {&object("a", {50, 0, 0}), &object("b", {-50, 0, 0})};
        path.speed = 2;
        // No turning on the path, so the droid keeps facing +Z while it walks sideways and the
        // turns in the tests start from a known heading.
        path.turnDegreesPerSecond = 0;
        health = &o.addComponent<TestHealth>();
        auto& d = o.addComponent<Droid>();
        engine::SceneObject& gunObject = world.createObject("gun", &o);
        gun = &gunObject.addComponent<TestGun>();
        // The weapon is the object that carries the gun; the component on it is looked up by the
        // name below.
        d.weapon = &gunObject;
        d.fireComponent = "TestGun";
        d.healthComponent = "TestHealth";
        // The droid closes in on a quarry between the two ranges: farther than 20 is too far to
        // shoot, farther than 40 goes unnoticed.
        d.noticeRange = 40;
        d.fireRange = 20;
        d.chaseSpeed = 5;
        d.turnDegreesPerSecond = 90;
        world.start(o);
        return d;
    }
    engine::PathFollower& path(Droid& d) const {
        return *d.object().getComponent<engine::PathFollower>();
    }

    // Owned by the droid's objects and set by droid(). Both pointers dangle once their component
    // is destroyed.
    TestGun* gun = nullptr;
    TestHealth* health = nullptr;
};

TEST_F(DroidTest, PatrolsUntilItsQuarryComesWithinRange) {
    Droid& d = droid();
    engine::SceneObject& player = object("player", {0, 0, -80});
    player.setTag("Player");
    frames(60);
    EXPECT_EQ(d.state(), DroidState::Patrol);
    EXPECT_FALSE(path(d).isPaused());
    // 60 frames at speed 2 carry it about 2 m along +X.
    EXPECT_GT(d.object().position().x, 1.0f) << "walking its path";
    // 35 m from wherever the droid now stands, inside the notice range of 40.
    player.setPosition(d.object().position() + Vec3{0, 0, -35});
    frames(1);
    EXPECT_EQ(d.state(), DroidState::Notice);
    EXPECT_TRUE(path(d).isPaused());
}

TEST_F(DroidTest, NoticesTurnsClosesInAndFiresThroughItsWeapon) {
    Droid& d = droid();
    engine::SceneObject& player = object("player", {0, 0, -35}); // behind it
    player.setTag("Player");
    std::vector<DroidState> seen;
    // About half a second to notice, two for the half turn at 90 degrees a second, and three to
    // cover 15 m at speed 5. That leaves over four of the ten seconds for firing.
    for (int i = 0; i < 60 * 10; ++i) {
        // The state is read before the frame runs, so the initial Patrol is caught, and repeats
        // are dropped to leave the bare order of states.
        if (seen.empty() || seen.back() != d.state()) seen.push_back(d.state());
        frames(1);
    }
    const std::vector<DroidState> expected = {DroidState::Patrol, DroidState::Notice,
                                              DroidState::Turn, DroidState::CloseIn,
                                              DroidState::Fire};
    EXPECT_EQ(seen, expected);
    const Vec3 toPlayer = engine::normalized(player.position() - d.object().position());
    // A dot product above 0.98 means facing the player to within about 11 degrees.
    EXPECT_GT(engine::dot(d.object().forward(), toPlayer), 0.98f);
    EXPECT_NEAR(engine::distance(d.object().position(), player.position()), 20, 0.2f)
        << "stops at fire range";
    EXPECT_GT(gun->shots, 60) << "asks every frame; the weapon keeps its own rate";
}

TEST_F(DroidTest, AQuarryThatStepsBackIsChasedAndOneThatLeavesIsForgotten) {
    Droid& d = droid();
    engine::SceneObject& player = object("player", {0, 0, 15});
    player.setTag("Player");
    frames(120); // half a second to notice, a quarter turn at 90 degrees a second
    EXPECT_EQ(d.state(), DroidState::Fire);
    // 30 m is beyond fire range but within notice range, so the droid goes back to closing in
    // without noticing afresh.
    player.setPosition(d.object().position() + d.object().forward() * 30);
    frames(1);
    EXPECT_EQ(d.state(), DroidState::CloseIn);
    // An inactive player counts as gone, even though the object still exists.
    player.setActive(false);
    frames(1);
    EXPECT_EQ(d.state(), DroidState::Patrol);
    EXPECT_FALSE(path(d).isPaused());
    const int shots = gun->shots;
    frames(30);
    EXPECT_EQ(gun->shots, shots);
}

TEST_F(DroidTest, OutOfHealthItStopsForGood) {
    Droid& d = droid();
    engine::SceneObject& player = object("player", {0, 0, 15});
    player.setTag("Player");
    frames(60);
    health->HP = 0;
    frames(1);
    EXPECT_EQ(d.state(), DroidState::Dead);
    EXPECT_TRUE(path(d).isPaused());
    const int shots = gun->shots;
    const engine::Quat facing = d.object().rotation();
    // The quarry moves and the hit points come back. Neither may wake the droid, and an unchanged
    // rotation shows that it does not even turn.
    player.setPosition({30, 0, 0});
    health->HP = 50;
    frames(60);
    EXPECT_EQ(d.state(), DroidState::Dead);
    EXPECT_EQ(gun->shots, shots);
    EXPECT_TRUE(engine::approximatelyEqual(d.object().rotation(), facing));
}

// The droid keeps the health and the gun it found; once they are gone it finds their successors.
TEST_F(DroidTest, AReplacedHealthAndGunAreFoundAgain) {
    Droid& d = droid();
    engine::SceneObject& player = object("player", {0, 0, 15});
    player.setTag("Player");
    frames(120);
    // Makes sure the droid has already found and used the first gun, so what follows tests the
    // replacement and not a first lookup.
    ASSERT_GT(gun->shots, 0);
    world.destroy(*health);
    world.destroy(*gun);
    // The new gun goes on the same weapon object, and the droid has to find it without being told.
    // From here on the fixture's `gun` and `health` must not be used.
    auto& newGun = world.findByName("gun")->addComponent<TestGun>();
    frames(30);
    EXPECT_GT(newGun.shots, 0) << "fires through the new gun";
    EXPECT_NE(d.state(), DroidState::Dead) << "no health read as out of health";
    // Zero hit points on the new component must kill it, which proves that the replacement is the
    // one being read.
    d.object().addComponent<TestHealth>().HP = 0;
    frames(1);
    EXPECT_EQ(d.state(), DroidState::Dead);
}

TEST_F(DroidTest, AFireCallTheRegistryDoesNotKnowIsLoggedOnceAndTheDroidGoesOnUnarmed) {
    Droid& d = droid();
    // TestGun registers no operation of this name, so the lookup fails although the component
    // itself is there.
    d.fireOperation = "Launch";
    engine::SceneObject& player = object("player", {0, 0, 10});
    player.setTag("Player");
    frames(120);
    EXPECT_EQ(d.state(), DroidState::Fire);
    // The droid spends many of these frames in Fire, yet the failed call may leave just one line.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(gun->shots, 0);
}

} // namespace
} // namespace kitstest
