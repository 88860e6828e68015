// Spawning copies of a template: copied fields, remapped references, pose, hooks.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// A template's component with references inside its own tree and outside it.
class Turret : public Component {
  public:
    // The default differs from the 42 that SetUp writes, so a copy that was merely
    // default-constructed would fail the hitPoints checks.
    int hitPoints = 100;
    std::string callSign;
    Ref<SceneObject> barrel; // inside the template
    Ref<Probe> barrelProbe;  // a component inside the template
    Ref<SceneObject> player; // outside: a live scene object
    std::vector<Ref<SceneObject>> parts;
    CallBinding onHit; // targets the template's own root
    TemplateRef shell;
    // SetUp hands this to the registry under the name "Turret". A field added to the class needs
    // its own line here to be described as well.
    static void describe(TypeBuilder<Turret>& b) {
        b.field("hitPoints", &Turret::hitPoints)
            .field("callSign", &Turret::callSign)
            .field("barrel", &Turret::barrel)
            .field("barrelProbe", &Turret::barrelProbe)
            .field("player", &Turret::player)
            .field("parts", &Turret::parts)
            .field("onHit", &Turret::onHit)
            .field("shell", &Turret::shell);
    }
};

// Builds a two-object template in one world and spawns copies of it into another. The live world
// holds just the player at first, so whatever else the tests find there by name, tag or count came
// from a spawn.
class SpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerProbe();
        registry().add<Turret>("Turret", &Turret::describe);
        // The journal is shared between tests, so it is emptied here. Several tests compare the
        // whole list and need it to start with nothing from an earlier test.
        journal().clear();
        player = &world.createObject("player");
        world.start(*player);

        // The template is ordinary objects in a world of their own. Building it adds nothing to
        // the journal, which the exact hook lists in the tests below depend on.
        SceneObject& root = prototypes.createObject("turret");
        root.setTag("Enemy");
        root.setLocalPosition({1, 2, 3});
        root.addComponent<Probe>();
        Turret& turret = root.addComponent<Turret>();
        SceneObject& barrel = prototypes.createObject("barrel", &root);
        barrel.setLocalPosition({0, 1, 0});
        Probe& barrelProbe = barrel.addComponent<Probe>();
        barrelProbe.label = "barrel";
        turret.hitPoints = 42;
        turret.callSign = "T-1";
        turret.barrel = barrel;
        turret.barrelProbe = barrelProbe;
        turret.player = *player;
        // One element points inside the template and one outside, so remapping has to decide
        // element by element and not for the list as a whole.
        turret.parts = {Ref<SceneObject>(barrel), Ref<SceneObject>(*player)};
        turret.onHit = CallBinding{Ref<SceneObject>(root), "Probe", "ping", {}};
        turret.shell = &shellTemplate;
        // The template gets the root's handle, not the object itself. The tests resolve that
        // handle through objectTable() to reach the original, which works as long as the
        // prototypes world keeps the root alive.
        tmpl = std::make_unique<Template>("turret", root.handle());
    }
    World world;
    World prototypes{true};
    SceneObject* player = nullptr;
    // An empty root is enough here, because the shell reference is only compared by address and
    // this template is never spawned.
    Template shellTemplate{"shell", {}};
    std::unique_ptr<Template> tmpl;
};

} // namespace

TEST_F(SpawnTest, TheCopyCarriesCopiedFieldsAndRemappedInternalReferences) {
    SceneObject& copy = world.spawn(*tmpl);
    Turret* turret = copy.getComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    SceneObject* barrel = copy.findChild("barrel");
    ASSERT_NE(barrel, nullptr);
    // The original is looked up again through the template's handle, so the copy can be compared
    // with it and the original checked for changes after the spawn.
    const Turret& original = *objectTable().resolve(tmpl->root().handle)->getComponent<Turret>();

    EXPECT_NE(turret, &original);
    EXPECT_EQ(turret->hitPoints, 42);
    EXPECT_EQ(turret->callSign, "T-1");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(turret->barrel.get(), barrel) << "an internal reference points into the copy";
    EXPECT_EQ(turret->barrelProbe.get(), barrel->getComponent<Probe>());
    EXPECT_EQ(turret->player.get(), player) << "an outside reference is kept";
    EXPECT_EQ(turret->parts[0].get(), barrel);
    EXPECT_EQ(turret->parts[1].get(), player);
    // The binding's target is remapped like a plain reference: it named the template's root and
    // now names the copy's root.
    EXPECT_EQ(turret->onHit.target.get(), &copy);
    EXPECT_EQ(turret->shell.get(), &shellTemplate);
    EXPECT_EQ(original.barrel.get(),
              objectTable().resolve(tmpl->root().handle)->findChild("barrel"))
        << "the template itself is untouched";

    // Invoking the binding shows that the remapped target is usable: the ping lands on the Probe
    // of the copy's root, which has counted none before.
    turret->onHit.invoke();
    EXPECT_EQ(copy.getComponent<Probe>()->pings, 1);
    // The template has a "barrel" and an "Enemy" too, but lives in the other world, so these
    // lookups can only meet the copy.
    EXPECT_EQ(world.findByName("barrel"), barrel);
    EXPECT_EQ(world.findByTag("Enemy"), &copy);
}

TEST_F(SpawnTest, EveryCopyIsItsOwn) {
    SceneObject& first = world.spawn(*tmpl);
    SceneObject& second = world.spawn(*tmpl);
    EXPECT_EQ(second.getComponent<Turret>()->barrel.get(), second.findChild("barrel"));
    // The change is made after both spawns, so storage shared between the copies would show up as
    // 1 in the second one.
    first.getComponent<Turret>()->hitPoints = 1;
    EXPECT_EQ(second.getComponent<Turret>()->hitPoints, 42);
    EXPECT_EQ(world.countByTag("Enemy"), 2);
}

TEST_F(SpawnTest, TheCopyGetsItsHooksAndTheTemplateNone) {
    SceneObject& copy = world.spawn(*tmpl);
    // These hooks have run by the time spawn() returns, before any step. The root comes before its
    // child, and each object is created and enabled before the next one starts.
    EXPECT_EQ(journal(), (std::vector<std::string>{"turret:create", "turret:enable",
                                                   "barrel:create", "barrel:enable"}));
    world.step(kFrame);
    EXPECT_EQ(journalCount("turret:firstRun"), 1) << "only the copy runs";
    EXPECT_EQ(journalCount("barrel:update"), 1);
    // Only the root is destroyed, yet the barrel's destroy hook must run too. It is checked after
    // a step, so the test does not demand that the hook runs inside destroy() itself.
    world.destroy(copy);
    world.step(kFrame);
    EXPECT_EQ(journalCount("barrel:destroy"), 1);
    EXPECT_NE(objectTable().resolve(tmpl->root().handle), nullptr)
        << "the template outlives its copies";
}

TEST_F(SpawnTest, AtAPoseAndUnderAParent) {
    const Quat turn = Quat::fromEuler(0, 90, 0);
    SceneObject& atTemplatePose = world.spawn(*tmpl);
    // Without a pose the copy takes the position stored on the template's root.
    EXPECT_EQ(atTemplatePose.position(), (Vec3{1, 2, 3}));

    // A given pose replaces the template's own and is not added to it: x is 10, not 10 + 1.
    SceneObject& placed = world.spawn(*tmpl, {10, 0, 0}, turn);
    EXPECT_EQ(placed.position(), (Vec3{10, 0, 0}));
    // The barrel sits at (0, 1, 0) from the root, on the axis of the turn, so turning leaves it
    // there and its x and y come to 10 and 0 + 1. The comparison allows for rounding in the
    // rotation.
    const Vec3 barrel = placed.findChild("barrel")->position();
    EXPECT_NEAR(barrel.x, 10, 1e-5);
    EXPECT_NEAR(barrel.y, 1, 1e-5);

    // Under a parent the pose is the copy's local pose.
    player->setPosition({0, 0, 5});
    SceneObject& carried = world.spawn(*tmpl, {1, 0, 0}, Quat(), player);
    EXPECT_EQ(carried.parent(), player);
    // A new child goes to the end of its parent's list.
    EXPECT_EQ(player->children().back(), &carried);
    EXPECT_EQ(carried.localPosition(), (Vec3{1, 0, 0}));
    // The player stands at (0, 0, 5) without rotation, so the local (1, 0, 0) becomes (1, 0, 5) in
    // the world.
    EXPECT_EQ(carried.position(), (Vec3{1, 0, 5}));
    EXPECT_EQ(journalCount("barrel:create"), 3);
}

TEST_F(SpawnTest, AnInactiveOrDisabledPartStaysSoInTheCopy) {
    SceneObject& protoRoot = *objectTable().resolve(tmpl->root().handle);
    // The template itself is edited before the spawn, since the copy takes its active and enabled
    // states from there.
    protoRoot.findChild("barrel")->setActive(false);
    protoRoot.getComponent<Probe>()->setEnabled(false);
    SceneObject& copy = world.spawn(*tmpl);
    EXPECT_FALSE(copy.findChild("barrel")->activeSelf());
    EXPECT_FALSE(copy.getComponent<Probe>()->isEnabled());
    // The root's Probe is disabled, so it is created but not enabled. The barrel is inactive, so
    // its Probe gets neither hook.
    EXPECT_EQ(journal(), std::vector<std::string>{"turret:create"});
    // The create hook withheld at spawn time is made up for when the object first becomes active.
    copy.findChild("barrel")->setActive(true);
    EXPECT_EQ(journalCount("barrel:create"), 1);
}

TEST_F(SpawnTest, AnEmptyTemplateIsALoggedError) {
    LogCapture log;
    const Template empty("nothing", {});
    SceneObject& stand = world.spawn(empty);
    EXPECT_EQ(stand.name(), "nothing");
    EXPECT_FALSE(log.errorWith({"spawn", "\"nothing\""}).empty());
}

// A copy destroyed and spawned again comes back in the same memory (object slots, the component
// pool) with nothing of the copy that lived there before.
TEST_F(SpawnTest, ASpawnAfterADestroyReusesTheMemoryAndNothingElse) {
    SceneObject& first = world.spawn(*tmpl);
    SceneObject& barrel = *first.findChild("barrel");
    Turret& turret = *first.getComponent<Turret>();
    // Every kind of state is dirtied from here on: fields, a list, tag, name, active and enabled
    // flags, and an extra child. Whatever leaks through reused memory then differs visibly from
    // the template.
    turret.hitPoints = 1;
    turret.callSign = "wreck";
    turret.parts.clear();
    first.setTag("Wreck");
    barrel.setName("bent barrel");
    barrel.setActive(false);
    first.getComponent<Probe>()->setEnabled(false);
    first.getComponent<Probe>()->label = "stale";
    world.createObject("loose part", &first);
    const std::set<const void*> firstMemory = {
        &first, &barrel, &turret, first.getComponent<Probe>(), barrel.getComponent<Probe>()};
    // Handles are saved before the destroy, because the references to the first copy must not be
    // used after it.
    const ObjectHandle firstHandle = first.handle();
    const ComponentHandle firstTurret = turret.handle();
    world.destroy(first);
    world.step(kFrame);
    journal().clear();

    SceneObject& second = world.spawn(*tmpl);
    SceneObject* secondBarrel = second.findChild("barrel");
    ASSERT_NE(secondBarrel, nullptr);
    Turret& copy = *second.getComponent<Turret>();
    // Sets are compared because the order of reuse does not matter: the new root may sit where the
    // old barrel was, as long as the same five addresses are taken.
    EXPECT_EQ(firstMemory,
              (std::set<const void*>{&second, secondBarrel, &copy, second.getComponent<Probe>(),
                                     secondBarrel->getComponent<Probe>()}));
    // The addresses are in use again, but the old handles must not reach the new occupants. They
    // resolve to null, and the new root has a different handle.
    EXPECT_EQ(objectTable().resolve(firstHandle.handle), nullptr);
    EXPECT_EQ(componentTable().resolve(firstTurret.handle), nullptr);
    EXPECT_NE(second.handle(), firstHandle);

    EXPECT_EQ(second.tag(), "Enemy");
    EXPECT_EQ(std::vector<SceneObject*>(second.children().begin(), second.children().end()),
              std::vector<SceneObject*>{secondBarrel});
    EXPECT_TRUE(secondBarrel->isActiveInScene());
    EXPECT_EQ(copy.hitPoints, 42);
    EXPECT_EQ(copy.callSign, "T-1");
    EXPECT_EQ(copy.barrel.get(), secondBarrel);
    EXPECT_EQ(copy.parts.size(), 2u);
    EXPECT_TRUE(second.getComponent<Probe>()->isEnabled());
    // The template's root Probe never had a label, so "stale" must give way to the empty string.
    EXPECT_EQ(second.getComponent<Probe>()->label, "");
    EXPECT_EQ(journal(), (std::vector<std::string>{"turret:create", "turret:enable",
                                                   "barrel:create", "barrel:enable"}));
    // The lookups must have forgotten the first copy's tag and names as well, not only the
    // objects.
    EXPECT_EQ(world.findByTag("Wreck", true), nullptr);
    EXPECT_EQ(world.findByName("bent barrel", true), nullptr);
    EXPECT_EQ(world.findByName("loose part", true), nullptr);
    EXPECT_EQ(world.findByName("barrel"), secondBarrel);
    EXPECT_EQ(world.findAllByTag("Enemy"), std::vector<SceneObject*>{&second});
    world.step(kFrame);
    EXPECT_EQ(journalCount("turret:firstRun"), 1) << "the copy runs its first frame again";
}
