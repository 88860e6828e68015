// The character controller on small fixtures: a wall, steps, slopes and a slanted wall.
#include <cmath>
#include <optional>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

constexpr float kRadius = 0.5f;

class CharacterControllerTest : public PhysicsTest {
  public:
    using PhysicsTest::box;
    using PhysicsTest::ground;

    // A capsule 2 m tall, standing on its origin.
    SceneObject& walker(Vec3 position, bool flies = false) {
        SceneObject& object = world.createObject("walker");
        object.setPosition(position);
        auto& capsule = object.addComponent<CapsuleCollider>();
        capsule.setRadius(kRadius);
        capsule.setHeight(2);
        capsule.setCenter({0, 1, 0});
        if (flies) object.addComponent<Rigidbody>().setUseGravity(false);
        object.addComponent<CharacterController>();
        world.start(object);
        return object;
    }
    // A plane of solid stone whose top edge starts at z = 2 on the ground and rises at `degrees`.
    void slope(float degrees) {
        const float a = degToRad(degrees);
        const Vec3 up{0, std::sin(a), std::cos(a)};
        const Vec3 normal{0, std::cos(a), -std::sin(a)};
        const float length = 20;
        SceneObject& s =
            box("slope", {Vec3{0, 0, 2} + up * (length / 2) - normal * 0.5f, {10, 1, length}, 0});
        s.setRotation(Quat::fromEuler(-degrees, 0, 0));
    }
};

// Where a walker may end on one axis.
struct Range {
    float lo = -1e9f;
    float hi = 1e9f;
};
Range between(float lo, float hi) {
    return {lo, hi};
}
Range near(float v) {
    return between(v - 0.03f, v + 0.03f);
}

using Fixture = void (*)(CharacterControllerTest&);

struct Row {
    const char* what;
    Fixture build;
    float startHeight; // over the origin
    int moveCount;     // of 10 cm forward (+Z) each
    Range x, y, z;
    bool grounded;
    bool flies = false;
};

class CharacterControllerCase : public CharacterControllerTest,
                                public ::testing::WithParamInterface<Row> {};

const float kSkin = CharacterController{}.skinWidth;

// Fixtures: what stands 2 m ahead (or under the walker's start).
void wall(CharacterControllerTest& t) {
    t.box("wall", {{0, 1.5f, 3}, {10, 3, 1}, 0});
}
void kerbAhead(CharacterControllerTest& t) {
    t.box("kerb", {{0, 0.075f, 5}, {10, 0.15f, 6}, 0});
}
void ledgeAhead(CharacterControllerTest& t) {
    t.box("ledge", {{0, 0.3f, 5}, {10, 0.6f, 6}, 0});
}
void stairs(CharacterControllerTest& t) { // risers of 30 cm, treads of 50 cm
    for (int i = 0; i < 5; ++i) {
        const float top = 0.3f * static_cast<float>(i + 1);
        const float from = 2 + 0.5f * static_cast<float>(i);
        t.box("stair", {{0, top / 2, (from + 10) / 2}, {4, top, 10 - from}, 0});
    }
}
void slope30(CharacterControllerTest& t) {
    t.slope(30);
}
void slope70(CharacterControllerTest& t) {
    t.slope(70);
}
void kerbUnder(CharacterControllerTest& t) { // ends 2 m ahead
    t.box("kerb", {{0, 0.075f, 0}, {10, 0.15f, 4}, 0});
}
void ledgeUnder(CharacterControllerTest& t) { // 1.5 m high, ends 2 m ahead
    t.box("ledge", {{0, 0.75f, 0}, {10, 1.5f, 4}, 0});
}

const Row kRows[] = {
    {"a box wall stops it at its face", wall, 0, 50, near(0), near(0), near(2.5f - kRadius - kSkin),
     true},
    {"a kerb of 15 cm is stepped up", kerbAhead, 0, 40, near(0), near(0.15f), near(4), true},
    {"a ledge of 60 cm stops it", ledgeAhead, 0, 40, near(0), near(0), near(2 - kRadius - kSkin),
     true},
    {"stairs of 30 cm are climbed", stairs, 0, 60, near(0), near(1.5f), between(5.5f, 6.05f), true},
    {"a slope of 30 degrees is walked up", slope30, 0, 40, near(0), between(1, 2), between(3.5f, 4),
     true},
    {"a slope of 70 degrees stops it", slope70, 0, 40, near(0), between(-0.03f, 0.35f),
     between(1.2f, 2), true},
    {"walking off a kerb keeps it on the ground", kerbUnder, 0.15f, 30, near(0), near(0), near(3),
     true},
    // Over the edge the half sphere rolls down by up to its radius, then it leaves the ground.
    {"walking off a ledge of 1.5 m leaves the ground", ledgeUnder, 1.5f, 30, near(0),
     between(1.5f - kRadius - 0.03f, 1.51f), near(3), false},
    {"flying, a kerb of 15 cm stops it", kerbAhead, 0.05f, 40, near(0), near(0.05f),
     between(1.6f, 1.75f), false, true},
};

} // namespace

TEST_P(CharacterControllerCase, EndsWhereAWalkerShould) {
    const Row& row = GetParam();
    ground();
    row.build(*this);
    SceneObject& w = walker({0, row.startHeight, 0}, row.flies);
    auto& controller = *w.getComponent<CharacterController>();
    for (int i = 0; i < row.moveCount; ++i)
        controller.move({0, 0, 0.1f});
    const Vec3 p = w.position();
    const auto within = [](float v, Range r) { return v >= r.lo && v <= r.hi; };
    EXPECT_TRUE(within(p.x, row.x) && within(p.y, row.y) && within(p.z, row.z))
        << row.what << ": ended at " << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(controller.isGrounded(), row.grounded) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CharacterControllerCase, ::testing::ValuesIn(kRows));

TEST_F(CharacterControllerTest, SlidesAlongAWallAt45Degrees) {
    ground();
    SceneObject& wall = box("wall", {{0, 1.5f, 4}, {20, 3, 1}, 0});
    wall.setRotation(Quat::fromEuler(0, 45, 0));
    SceneObject& w = walker({0, 0, 0});
    for (int i = 0; i < 80; ++i)
        w.getComponent<CharacterController>()->move({0, 0, 0.1f});
    const Vec3 p = w.position();
    const Vec3 facing = wall.rotation() * Vec3::forward();
    const float gap = -dot(p - wall.position(), facing) - 0.5f; // centre to the near face
    EXPECT_LT(p.x, -2.0f) << "slid along the wall";
    EXPECT_GE(gap, kRadius - 0.01f) << "stayed out of it";
}

TEST_F(CharacterControllerTest, WithoutACapsuleAMoveIsATranslation) {
    ground();
    box("wall", {{0, 1.5f, 3}, {10, 3, 1}, 0});
    SceneObject& object = world.createObject("ghost");
    auto& controller = object.addComponent<CharacterController>();
    world.start(object);
    controller.move({0, 0, 5});
    EXPECT_NEAR(object.position().z, 5, 1e-5);
}

// A scene file may set anything: the walker stays a walker, stopped by the wall, never NaN.
TEST_F(CharacterControllerTest, BadSettingsStillStopItAtAWall) {
    ground();
    box("wall", {{0, 1.5f, 3}, {10, 3, 1}, 0});
    SceneObject& w = walker({0, 0, 0});
    auto& controller = *w.getComponent<CharacterController>();
    controller.stepHeight = NAN;
    controller.skinWidth = NAN;
    controller.slopeLimit = INFINITY;
    for (int i = 0; i < 50; ++i)
        controller.move({0, 0, 0.1f});
    controller.move({NAN, 0, 1});
    const Vec3 p = w.position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 0.03f);
    EXPECT_NEAR(p.z, 2.5f - kRadius - 0.02f, 0.03f);
}
