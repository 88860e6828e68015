// Lifecycle order of the engine's hooks: loading a tree, activation, enabling.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Looks up an object by name in its creation hook: every object of a loading
// tree must already exist by then, even the ones later in hierarchy order.
class EarlyFinder : public Component {
  public:
    std::string lookFor;
    void onCreate() override {
        // The search includes inactive objects, so the answer depends on whether the object exists
        // and not on whether its turn to be activated has come.
        journal().push_back(object().name() +
                            (world().findByName(lookFor, true) ? ":sees " : ":blind ") + lookFor);
    }
    static void describe(TypeBuilder<EarlyFinder>& b) { b.field("lookFor", &EarlyFinder::lookFor); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerProbe();
        registry().add<EarlyFinder>("EarlyFinder", &EarlyFinder::describe);
        journal().clear();
    }
    World world;
};

} // namespace

// Needs no fixture and no registered type: a bare object can be started, stepped over and found.
TEST(Smoke, Builds) {
    World world;
    SceneObject& o = world.createObject("a");
    world.start(o);
    world.step(1.0f / 60);
    EXPECT_EQ(world.findByName("a"), &o);
}

TEST_F(LifecycleTest, LoadRunsCreateAndEnableInHierarchyOrderThenFirstRunBeforeUpdate) {
    SceneObject& root = probed(world, "root");
    auto& finder = root.addComponent<EarlyFinder>();
    finder.lookFor = "c";
    probed(world, "a", &root);
    SceneObject& b = probed(world, "b", &root);
    probed(world, "c", &b);
    SceneObject& hidden = probed(world, "hidden", &root);
    hidden.setActive(false);
    probed(world, "underHidden", &hidden);

    world.start(root);
    // The order is depth first, parent before child. On the root, the probe gets both create and
    // enable before the finder, added after it, gets its create hook. The finder already sees "c",
    // although the hooks of "c" come last.
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:create", "root:enable", "root:sees c",
                                                   "a:create", "a:enable", "b:create", "b:enable",
                                                   "c:create", "c:enable"}));

    journal().clear();
    world.step(kFrame);
    const std::vector<std::string> expectedStart = {"root:firstRun", "a:firstRun", "b:firstRun",
                                                    "c:firstRun"};
    // Four first runs and four updates are expected at least. The check has to stop the test,
    // since the next line would otherwise read past the end of a shorter journal.
    ASSERT_GE(journal().size(), 8u);
    // The first runs of all four objects come before any update, not each just before its own
    // object's update.
    EXPECT_EQ(std::vector<std::string>(journal().begin(), journal().begin() + 4), expectedStart);
    EXPECT_EQ(journalCount("root:update"), 1);
    EXPECT_EQ(journalCount("c:update"), 1);
    EXPECT_EQ(journalCount("hidden:create") + journalCount("underHidden:create"), 0);

    journal().clear();
    world.step(kFrame);
    EXPECT_EQ(lifecycleJournal(), std::vector<std::string>{}) << "first run happens once";
}

TEST_F(LifecycleTest, ActivatedLaterGetsCreateOnceAndEnableEachTime) {
    SceneObject& root = probed(world, "root");
    SceneObject& late = probed(world, "late", &root);
    late.setActive(false);
    world.start(root);
    world.step(kFrame);
    journal().clear();

    // Create and enable run inside this call; the first run waits for the next step.
    late.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"late:create", "late:enable"}));
    journal().clear();
    world.step(kFrame);
    EXPECT_EQ(journal().front(), "late:firstRun");
    EXPECT_EQ(journalCount("late:update"), 1);

    // The rows build on each other, starting from an active object. A row that repeats the current
    // state expects no hooks, as the second and fourth do.
    const struct {
        bool active;
        std::vector<std::string> hooks;
    } toggles[] = {
        {false, {"late:disable"}}, {false, {}},
        {true, {"late:enable"}},   {true, {}},
        {false, {"late:disable"}}, {true, {"late:enable"}},
    };
    for (const auto& toggle : toggles) {
        journal().clear();
        late.setActive(toggle.active);
        EXPECT_EQ(journal(), toggle.hooks) << "setActive(" << toggle.active << ")";
        journal().clear();
        world.step(kFrame);
        EXPECT_EQ(journalCount("late:update"), toggle.active ? 1 : 0);
        EXPECT_EQ(lifecycleJournal(), std::vector<std::string>{})
            << "no second create or first run";
    }
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledUntilEnabled) {
    SceneObject& root = world.createObject("root");
    Probe& probe = root.addComponent<Probe>();
    probe.setEnabled(false);
    world.start(root);
    world.step(kFrame);
    // The whole journal is compared, so this also shows that a disabled component gets no first
    // run and no update. Creation depends on the object being active, enabling on the component's
    // own flag as well.
    EXPECT_EQ(journal(), std::vector<std::string>{"root:create"});
    EXPECT_FALSE(probe.isActiveAndEnabled());

    journal().clear();
    probe.setEnabled(true);
    EXPECT_EQ(journal(), std::vector<std::string>{"root:enable"});
    world.step(kFrame);
    // The enable entry is still the one from setEnabled() above, as the journal was not cleared in
    // between; the step added the first run.
    EXPECT_EQ(lifecycleJournal(), (std::vector<std::string>{"root:enable", "root:firstRun"}));
    EXPECT_LT(journalIndex("root:firstRun"), journalIndex("root:update"));

    journal().clear();
    probe.setEnabled(false);
    world.step(kFrame);
    // The disable hook came from setEnabled(false); the frame after it adds nothing.
    EXPECT_EQ(journal(), std::vector<std::string>{"root:disable"});
}

TEST_F(LifecycleTest, ComponentAddedToALiveObjectStartsAtOnce) {
    SceneObject& root = world.createObject("root");
    world.start(root);
    world.step(kFrame);

    root.addComponent<Probe>();
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:create", "root:enable"}));
    world.step(kFrame);
    // Entries 0 and 1 are the create and enable hooks that ran inside addComponent(), so the first
    // run is the first thing the frame adds.
    EXPECT_EQ(journal()[2], "root:firstRun");
    EXPECT_EQ(journalCount("root:update"), 1);

    SceneObject& sleeping = world.createObject("sleeping", &root);
    // The object is switched off while it has no components yet, so the probe added below meets an
    // inactive object and its create hook is put off until activation.
    sleeping.setActive(false);
    journal().clear();
    sleeping.addComponent<Probe>();
    EXPECT_EQ(journal(), std::vector<std::string>{}) << "an inactive object's new component waits";
    sleeping.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"sleeping:create", "sleeping:enable"}));
}

TEST_F(LifecycleTest, ActivityFollowsTheWholeParentChain) {
    // Each row: the own flags of p, c, g set in turn, then who is active in the scene
    // and which hooks ran.
    struct Row {
        const char* what;
        bool p, c, g;
        bool pActive, cActive, gActive;
        std::vector<std::string> hooks;
    };
    // State carries over from row to row, so the order of the rows matters. Each row changes
    // exactly one of the three flags, starting from all on. In the fourth row p goes off while c
    // is already off: c and g were inactive before, so p alone gets a hook, even though g's own
    // flag is on.
    const Row rows[] = {
        {"parent off",
         false,
         true,
         true,
         false,
         false,
         false,
         {"p:disable", "c:disable", "g:disable"}},
        {"parent back", true, true, true, true, true, true, {"p:enable", "c:enable", "g:enable"}},
        {"child off", true, false, true, true, false, false, {"c:disable", "g:disable"}},
        {"parent off over an off child", false, false, true, false, false, false, {"p:disable"}},
        {"parent back, child stays off", true, false, true, true, false, false, {"p:enable"}},
        {"child back", true, true, true, true, true, true, {"c:enable", "g:enable"}},
        {"grandchild off", true, true, false, true, true, false, {"g:disable"}},
    };
    SceneObject& p = probed(world, "p");
    SceneObject& c = probed(world, "c", &p);
    SceneObject& g = probed(world, "g", &c);
    world.start(p);
    world.step(kFrame);
    for (const Row& row : rows) {
        journal().clear();
        // Setting a flag to the value it already has runs no hooks, so all three can be set in
        // each row and just the changed one shows.
        p.setActive(row.p);
        c.setActive(row.c);
        g.setActive(row.g);
        EXPECT_EQ(lifecycleJournal(), row.hooks) << row.what;
        EXPECT_EQ(p.isActiveInScene(), row.pActive) << row.what;
        EXPECT_EQ(c.isActiveInScene(), row.cActive) << row.what;
        EXPECT_EQ(g.isActiveInScene(), row.gActive) << row.what;
        // The own flag keeps what was set, whatever the parents do; that is how a child comes back
        // by itself when its parent does.
        EXPECT_EQ(c.activeSelf(), row.c) << row.what;
        journal().clear();
        world.step(kFrame);
        EXPECT_EQ(journalCount("g:update"), row.gActive ? 1 : 0) << row.what;
    }
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& root = probed(world, "root");
    SceneObject& off = probed(world, "off", &root);
    SceneObject& mover = probed(world, "mover", &root);
    // Switched off before start(), so the probe on "off" is not created and adds nothing to the
    // journal below.
    off.setActive(false);
    world.start(root);
    world.step(kFrame);
    journal().clear();

    // The hooks follow the new parent chain inside setParent(), without a step. The mover's own
    // flag is untouched, so moving it back is enough to enable it again, and it is not created a
    // second time.
    mover.setParent(&off);
    EXPECT_FALSE(mover.isActiveInScene());
    EXPECT_EQ(journal(), std::vector<std::string>{"mover:disable"});
    journal().clear();
    mover.setParent(&root);
    EXPECT_EQ(journal(), std::vector<std::string>{"mover:enable"});
}

TEST_F(LifecycleTest, ChildCreatedUnderALiveParentStartsAtOnce) {
    SceneObject& root = probed(world, "root");
    world.start(root);
    world.step(kFrame);
    journal().clear();

    // No start() call is needed here: a child made under a running parent gets its create and
    // enable hooks right away.
    probed(world, "kid", &root);
    EXPECT_EQ(journal(), (std::vector<std::string>{"kid:create", "kid:enable"}));
    journal().clear();
    world.step(kFrame);
    // Both entries come from the same frame, the first run ahead of the update.
    EXPECT_LT(journalIndex("kid:firstRun"), journalIndex("kid:update"));
}
