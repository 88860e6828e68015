// Queries: what a sphere touches and what a ray meets first.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

// Sets up objects with the shared fixture and asks the physics world what a sphere overlaps or
// what a ray, line, moving sphere or moving capsule meets. The world is not stepped here, so
// starting an object must be enough for the queries to see it. Several tests run tables in which
// an empty list or a null name means nothing is found. The object sweep does more than ask: it
// moves its object and calls collision hooks, which can end it midway.
class PhysicsQueryTest : public PhysicsTest {
  protected:
    // Sorted because the order of the query's results is not under test. Duplicates are kept, so
    // an object reported twice fails the comparison.
    std::vector<std::string> namesIn(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders)
            names.push_back(c->object().name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatTouchesIt) {
    box("near", {{1.5f, 0, 0}, Vec3::one(), 1, false, false}); // face at 1.0
    box("edge", {{0, 0, -2.4f}, Vec3::one(), 0});              // face at 1.9
    box("far", {{0, 0, 3.0f}, Vec3::one(), 0});                // face at 2.5
    box("zone", {{0, -3, 0}, {6, 3, 6}, 0, true});             // top at -1.5
    box("big", {{0, 8, 0}, {2, 2, 2}, 1, false, false});
    SceneObject& robot = world.createObject("robot");
    robot.setPosition({-10, 0, 0});
    robot.addComponent<Rigidbody>().setUseGravity(false);
    SceneObject& hand = world.createObject("hand", &robot);
    hand.setLocalPosition({8.5f, 0, 0}); // reaches to x = -1.5
    hand.addComponent<SphereCollider>().setRadius(0.25f);
    robot.addComponent<BoxCollider>();
    world.start(robot);
    struct Row {
        Vec3 center;
        float radius;
        bool includeTriggers;
        Names expected;
    };
    // From the origin, a radius of 2.0 passes the edge's face at 1.9 but not the far one at 2.5,
    // and 0.5 stops short of the nearest face at 1.0. A zero radius asks about a point and finds
    // the box around it. The row at x -10 names the robot without its hand, so parent and child
    // are separate results. A negative radius or a NaN centre gives an empty list.
    const Row rows[] = {
        {{0, 0, 0}, 2.0f, true, {"edge", "hand", "near", "zone"}},
        {{0, 0, 0}, 2.0f, false, {"edge", "hand", "near"}},
        {{0, 0, 0}, 0.5f, true, {}},
        {{0, 8, 0}, 0.0f, true, {"big"}},
        {{-10, 0, 0}, 0.6f, true, {"robot"}},
        {{0, 0, 0}, -1.0f, true, {}},
        {{NAN, 0, 0}, 1.0f, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radius);
        EXPECT_EQ(namesIn(physics.overlapSphere(row.center, row.radius, row.includeTriggers)),
                  row.expected);
    }
    for (Collider* c : physics.overlapSphere({0, 8, 0}, 0.1f))
        EXPECT_EQ(c->attachedRigidbody(), &bodyOf(*world.findByName("big")));
}

TEST_F(PhysicsQueryTest, RaycastReportsTheFirstColliderAlongTheRay) {
    ground();
    box("crate", {{0, 2, 0}, Vec3::one(), 1, false, false});
    box("zone", {{5, 2, 0}, {2, 2, 2}, 0, true});
    struct Row {
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        bool hitTriggers;
        const char* expected; // nullptr: no hit
        float distance;
        Vec3 normal;
    };
    // The crate's top is at y 2.5, so a ray from y 10 travels 7.5. The second direction has length
    // 5, yet the distance is still 10: it is measured in world units. With triggers off the ray
    // passes the zone, whose top is at 3, and reaches the ground. The crate's side at x -0.5 is
    // 4.5 away, beyond a limit of 4. A zero direction meets nothing.
    const Row rows[] = {
        {{0, 10, 0}, {0, -1, 0}, INFINITY, true, "crate", 7.5f, {0, 1, 0}},
        {{3, 10, 0}, {0, -5, 0}, INFINITY, true, "ground", 10, {0, 1, 0}},
        {{5, 10, 0}, {0, -1, 0}, 100, true, "zone", 7, {0, 1, 0}},
        {{5, 10, 0}, {0, -1, 0}, 100, false, "ground", 10, {0, 1, 0}},
        {{-5, 2, 0}, {1, 0, 0}, 10, true, "crate", 4.5f, {-1, 0, 0}},
        {{-5, 2, 0}, {1, 0, 0}, 4, true, nullptr, 0, {}},
        {{0, 10, 0}, {0, 0, 0}, 100, true, nullptr, 0, {}},
        {{0, 10, 0}, {0, 1, 0}, 100, true, nullptr, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected ? row.expected : "none");
        const std::optional<RaycastHit> hit =
            physics.raycast(row.origin, row.direction, row.maxDistance, row.hitTriggers);
        // A mismatch has to end the test here, because the lines below read the hit and the
        // expected name.
        ASSERT_EQ(hit.has_value(), row.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->object->name(), row.expected);
        EXPECT_EQ(&hit->collider->object(), hit->object);
        EXPECT_NEAR(hit->distance, row.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, row.normal.x, 1e-3f);
        EXPECT_NEAR(hit->normal.y, row.normal.y, 1e-3f);
        const Vec3 expectedPoint = row.origin + normalized(row.direction) * row.distance;
        EXPECT_NEAR(distance(hit->point, expectedPoint), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsQueryTest, RaycastNamesTheChildColliderOfACompoundBody) {
    SceneObject& robot = world.createObject("robot");
    robot.addComponent<Rigidbody>().setUseGravity(false);
    robot.addComponent<BoxCollider>();
    SceneObject& arm = world.createObject("arm", &robot);
    arm.setLocalPosition({3, 0, 0});
    arm.addComponent<BoxCollider>();
    world.start(robot);
    // At x 3 the ray misses the robot's own cube, which ends at 0.5, and meets the arm's top at y
    // 0.5 after 9.5. The hit names the child as object and the parent's Rigidbody as body.
    const std::optional<RaycastHit> hit = physics.raycast({3, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &arm);
    EXPECT_EQ(hit->rigidbody, robot.getComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, LinecastPassesOverTheSkippedTreeAndTriggers) {
    box("wall", {{0, 2, 5}, {4, 4, 1}, 0});
    box("zone", {{0, 2, 2}, {2, 2, 1}, 0, true});
    SceneObject& robot = world.createObject("robot");
    robot.addComponent<Rigidbody>().setUseGravity(false);
    robot.addComponent<BoxCollider>();
    SceneObject& arm = world.createObject("arm", &robot);
    arm.setLocalPosition({0, 0, 1});
    arm.addComponent<BoxCollider>();
    world.start(robot);
    struct Row {
        Vec3 from;
        Vec3 to;
        const SceneObject* skipped;
        const char* expected; // nullptr: the way is clear
    };
    // Skipping the robot skips its arm too, so the second line goes on to the wall. The third
    // starts inside the robot, crosses the zone and ends at z 4, short of the wall's face at 4.5.
    // The fourth comes from the far side and meets the wall first. A line of no length meets
    // nothing.
    const Row rows[] = {
        {{0, 0, -3}, {0, 2, 10}, nullptr, "robot"}, {{0, 0, -3}, {0, 2, 10}, &robot, "wall"},
        {{0, 0, 0}, {0, 2, 4}, &robot, nullptr},    {{0, 2, 10}, {0, 0, 0}, &arm, "wall"},
        {{0, 0, 0}, {0, 0, 0}, &robot, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected ? row.expected : "none");
        const std::optional<RaycastHit> hit = physics.linecast(row.from, row.to, row.skipped);
        ASSERT_EQ(hit.has_value(), row.expected != nullptr);
        if (hit) {
            EXPECT_EQ(hit->object->name(), row.expected);
        }
    }
}

namespace {

// Deactivates its object when it meets the object named `stopAt`.
class StopAt : public Component {
  public:
    std::string stopAt;
    void onCollisionEnter(const Contact& contact) override {
        // A contact may come without an object, so that is tested before the name is read.
        if (contact.other && contact.other->name() == stopAt) object().setActive(false);
    }
};

} // namespace

TEST_F(PhysicsQueryTest, ASweepMeetsWhatLiesOnItsPathInOrderAndStopsWhereAHookEndsIt) {
    box("thin", {{0, 2, 0}, {4, 4, 0.02f}, 0});
    box("zone", {{0, 2, 2}, {4, 4, 1}, 0, true});
    box("wall", {{0, 2, 5}, {4, 4, 1}, 0});
    box("beyond", {{0, 2, 8}, {4, 4, 1}, 0});
    SceneObject& owner = world.createObject("owner");
    owner.setPosition({0, 2, -5});
    owner.addComponent<BoxCollider>().setSize({2, 2, 2});
    world.start(owner);
    for (const char* name : {"thin", "wall"})
        world.findByName(name)->addComponent<HookRecorder>();
    SceneObject& round = world.createObject("round");
    round.setPosition({0, 2, -5});
    auto& heard = round.addComponent<HookRecorder>();
    round.addComponent<StopAt>().stopAt = "wall";
    world.start(round);

    // The path starts inside the owner, which is skipped. The plate is only 0.02 thick and is
    // still met, since the whole path counts and not just its end. At the wall the hook switches
    // the round off, which ends the sweep at z 4.3: the face at 4.5 less the radius of 0.2.
    physics.sweep(round, {0, 2, 20}, 0.2f, {0, 0, 100}, &owner);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"collision:thin", "collision:wall"}))
        << "the owner, the trigger and what lies behind the stop are not met";
    EXPECT_NEAR(round.position().z, 4.3f, 1e-3f) << "stopped touching the wall's face";
    const auto& onWall = world.findByName("wall")->getComponent<HookRecorder>()->contacts;
    ASSERT_EQ(onWall.size(), 1u);
    EXPECT_EQ(onWall[0].other.get(), &round);
    // Each side gets its own view of the contact: the normal points towards the object that hears
    // it, and the wall's relative velocity is opposite to the round's motion.
    EXPECT_NEAR(onWall[0].normal.z, 1, 1e-3f) << "from the round towards the wall";
    EXPECT_NEAR(onWall[0].relativeVelocity.z, -100, 1e-3f);
    EXPECT_NEAR(heard.contacts[1].normal.z, -1, 1e-3f);
    EXPECT_NEAR(heard.contacts[1].point.z, 4.5f, 1e-3f);

    // The hook left the round inactive. This time the owner is not skipped, but the path begins
    // inside it and ends before the plate, so nothing new is heard.
    round.setActive(true);
    round.setPosition({0, 2, -5});
    physics.sweep(round, {0, 2, -1}, 0.2f, {0, 0, 100});
    EXPECT_EQ(heard.heard.size(), 2u) << "what a sweep starts inside is not met";
    EXPECT_NEAR(round.position().z, -1, 1e-4f);
}

TEST_F(PhysicsQueryTest, CapsuleSweepStopsAtWhatItRunsIntoNotAtWhatItSlidesOver) {
    ground();                                           // top at y 0
    box("wall", {{0, 1, 5}, {4, 2, 1}, 0});             // near face at z 4.5
    box("zone", {{0, 1, 2}, {4, 2, 1}, 0, true});       // a trigger on the way
    SceneObject& walker = world.createObject("walker"); // resting on the ground
    walker.setPosition({0, 1, 0});
    walker.addComponent<CapsuleCollider>().setRadius(0.5f);
    world.start(walker);
    const Vec3 here{0, 1, 0};
    const Vec3 behind{0, 1, -3};
    struct Row {
        Vec3 from;
        Vec3 to;
        float radius;
        const SceneObject* skipped;
        const char* expected; // nullptr: the way is clear
        float distance;
    };
    // The wall's face at z 4.5 less the radius gives 4.0 from z 0 and 7.0 from z -3. The walker is
    // met after 2.0, when the two centres are 1 apart. Touching the floor does not stop a move
    // along it, but a move down into it stops at distance 0. A zero radius, no motion or a NaN
    // gives no hit.
    const Row rows[] = {
        {here, {0, 1, 8}, 0.5f, &walker, "wall", 4.0f}, // along the floor it stands on
        {behind, {0, 1, 8}, 0.5f, nullptr, "walker", 2.0f},
        {behind, {0, 1, 8}, 0.5f, &walker, "wall", 7.0f},
        {here, {0, 1, -3}, 0.5f, &walker, nullptr, 0},    // away from the wall, over the floor
        {here, {0, 0.5f, 0}, 0.5f, &walker, "ground", 0}, // down into the floor it touches
        {here, {0, 1, 8}, 0.0f, &walker, nullptr, 0},     // no capsule
        {here, here, 0.5f, &walker, nullptr, 0},          // no motion
        {here, {NAN, 1, 8}, 0.5f, &walker, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected ? row.expected : "none");
        const auto hit = physics.sweepCapsule({row.from, row.to, row.radius, 2, row.skipped});
        ASSERT_EQ(hit.has_value(), row.expected != nullptr);
        if (hit) {
            EXPECT_EQ(hit->object->name(), row.expected);
            EXPECT_NEAR(hit->distance, row.distance, 0.02f);
        }
    }
}
