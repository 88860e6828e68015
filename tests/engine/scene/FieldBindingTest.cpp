// Every field kind a scene file binds, plain and in arrays, and call bindings with every argument
// kind.
#include "SceneTestSupport.h"

namespace scenetest {
namespace {

using engine::Vec3;

// Loads scenes/AllKinds.json before each test and compares what was bound into the Gauge on the
// object All with the expected values. References and calls from All reach the object Target,
// whose Health and own Gauge show the results. Rotations are checked by turning a unit vector and
// comparing with a small tolerance, because the turn leaves rounding errors.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class FieldBindingTest : public SceneTest {
  protected:
    void SetUp() override {
        LogCapture log;
        // A fatal failure here makes GoogleTest skip the test body, so the tests can count on All
        // being there. The captured errors are printed as the reason.
        ASSERT_TRUE(manager.loadFileNow("scenes/AllKinds.json"))
            << ::testing::PrintToString(log.errors);
    }
    Gauge& all() { return componentOf<Gauge>("All"); }
};

TEST_F(FieldBindingTest, PlainFieldsTakeTheirValues) {
    const Gauge& g = all();
    EXPECT_EQ(g.goal, 5);
    EXPECT_FLOAT_EQ(g.speed, 2.5f);
    EXPECT_FLOAT_EQ(g.gain, 3.0f) << "an int literal fits a float field";
    EXPECT_TRUE(g.isOn);
    EXPECT_EQ(g.label, "text");
    EXPECT_EQ(g.anchor, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(g.offset, (Vec3{0, 1, 0}));
    expectNear(g.turn * Vec3{0, 0, 1}, Vec3{1, 0, 0}); // yaw 90 turns forward into right
    EXPECT_EQ(g.tint, (engine::Color{1, 0.5f, 0, 1})) << "a colour without alpha is opaque";
    EXPECT_EQ(g.mode, Mode::Attack);
    EXPECT_EQ(g.buttonSound.name, "click");
    // The field must hold the very object findTemplate returns, not an instance of it.
    EXPECT_EQ(g.rocket.get(), manager.findTemplate("Rocket"));
}

TEST_F(FieldBindingTest, ReferencesReachObjectsLaterInTheFile) {
    const Gauge& g = all();
    EXPECT_EQ(g.paused.get(), find("Target"));
    // The component field points at the Health on the referenced object, not at the object itself.
    EXPECT_EQ(g.health.get(), find("Target")->getComponent<Health>());
    EXPECT_EQ(g.health->hitPoints, 4);
}

TEST_F(FieldBindingTest, ArraysOfEveryKindTakeTheirEntries) {
    const Gauge& g = all();
    EXPECT_EQ(g.counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.weights, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(g.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g.points2, (std::vector<engine::Vec2>{{1, 2}}));
    EXPECT_EQ(g.points, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
    // Sizes are fatal checks where entries are indexed afterwards.
    ASSERT_EQ(g.turns.size(), 1u);
    expectNear(g.turns[0] * Vec3{1, 0, 0}, Vec3{0, 1, 0}); // roll 90 turns right into up
    EXPECT_EQ(g.colors, (std::vector<engine::Color>{{0, 0, 0, 1}, {1, 1, 1, 0.5f}}));
    EXPECT_EQ(g.modes, (std::vector<Mode>{Mode::Patrol, Mode::Idle, Mode::Attack}));
    ASSERT_EQ(g.players.size(), 3u);
    EXPECT_EQ(g.players[0].get(), find("Target"));
    // The null entry keeps its place, so All is still found at index 2; an unbound handle has
    // generation 0.
    EXPECT_FALSE(g.players[1].rawHandle().generation) << "null leaves the entry unbound";
    EXPECT_EQ(g.players[2].get(), find("All"));
    ASSERT_EQ(g.healths.size(), 1u);
    EXPECT_EQ(g.healths[0].get(), find("Target")->getComponent<Health>());
    ASSERT_EQ(g.rockets.size(), 2u);
    EXPECT_EQ(g.rockets[0].get(), manager.findTemplate("Rocket"));
    EXPECT_EQ(g.rockets[1].get(), nullptr);
    ASSERT_EQ(g.sounds.size(), 2u);
    EXPECT_EQ(g.sounds[0].name, "boom");
    EXPECT_EQ(g.sounds[1].name, "click");
}

TEST_F(FieldBindingTest, CallBindingsCallWithEveryArgumentKind) {
    const Gauge& g = all();
    const Gauge& target = componentOf<Gauge>("Target");
    ASSERT_EQ(g.onClick.size(), 6u);
    // The text is type, operation and bound argument; this call later accounts for added being 3.
    EXPECT_EQ(g.onClick[1].describe(), "Gauge.add(3)");
    LogCapture log;
    // The bindings sit on All but act on Target, so the results are read from the other Gauge.
    for (const engine::CallBinding& call : g.onClick)
        call.invoke();
    g.onRelease.invoke();
    EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
    EXPECT_EQ(target.hits, 2);
    EXPECT_EQ(target.added, 3);
    EXPECT_FLOAT_EQ(target.scaled, 2.5f);
    EXPECT_TRUE(target.toggled);
    EXPECT_EQ(target.said, "hi");
    // An object argument arrives as the object itself, here All.
    EXPECT_EQ(target.aimed, find("All"));
}

} // namespace
} // namespace scenetest
