// Destruction: at the end of the frame, with hooks, after a delay, one component alone.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Runs `action` in its next per-frame hook, then forgets it.
class Actor : public Component {
  public:
    // The action gets the actor as a parameter and reaches the world through it, so a test can
    // change the world in the middle of a frame.
    std::function<void(Actor&)> action;
    void onUpdate() override {
        // The member is emptied before the action runs, so an action that sets a new one keeps it
        // for the next frame instead of having it wiped afterwards. With no action set, the
        // exchanged value is empty and nothing runs.
        if (auto run = std::exchange(action, nullptr)) run(*this);
    }
    static void describe(TypeBuilder<Actor>&) {}
};

class DestroyTest : public ::testing::Test {
  protected:
    // Types are registered before the first component is added. The journal does not belong to the
    // fixture, so entries left from earlier work are cleared here.
    void SetUp() override {
        registerProbe();
        registry().add<Actor>("Actor", &Actor::describe);
        journal().clear();
        // The actor comes first in load order, so its hook runs before the probes'.
        actor = &world.createObject("actor").addComponent<Actor>();
        world.start(actor->object());
    }
    // Runs one frame and then clears the journal, so that the create, enable and first-run entries
    // are out of the way and a test sees just what its own steps cause.
    SceneObject& startedTree() {
        SceneObject& doomed = probed(world, "doomed");
        probed(world, "child", &doomed);
        world.start(doomed);
        world.step(kFrame);
        journal().clear();
        return doomed;
    }
    World world;
    Actor* actor = nullptr;
};

} // namespace

TEST_F(DestroyTest, TakesEffectAtTheEndOfTheFrameWithHooksForTheWholeTree) {
    SceneObject& doomed = startedTree();
    const Ref<SceneObject> ref(doomed);
    const Ref<SceneObject> childRef(*doomed.children().front());
    // Taken while the parent and the child both exist; the check below expects exactly these two
    // to be gone.
    const size_t countBefore = world.objectCount();
    bool foundDuringFrame = false;
    // Runs in the actor's update, before the update of the doomed object. The lambda captures
    // locals by reference, which holds because it runs inside the step() below.
    actor->action = [&](Actor& a) {
        a.world().destroy(doomed);
        // Destroying just marks the object: in the same hook it can still be found by name and its
        // reference is still valid.
        foundDuringFrame = a.world().findByName("doomed") == &doomed && ref.isValid();
    };

    world.step(kFrame);
    EXPECT_TRUE(foundDuringFrame);
    EXPECT_EQ(journalCount("doomed:update"), 1)
        << "its hooks still run in the frame it is destroyed";
    // The whole tree is disabled before any part of it is destroyed, with the parent ahead of the
    // child in both passes.
    EXPECT_EQ(lifecycleJournal(), (std::vector<std::string>{"doomed:disable", "child:disable",
                                                            "doomed:destroy", "child:destroy"}));
    EXPECT_FALSE(ref.isValid());
    EXPECT_FALSE(childRef.isValid());
    EXPECT_EQ(world.findByName("doomed", true), nullptr);
    EXPECT_EQ(world.findByName("child", true), nullptr);
    EXPECT_EQ(world.objectCount(), countBefore - 2);

    journal().clear();
    world.step(kFrame);
    EXPECT_TRUE(journal().empty());
}

TEST_F(DestroyTest, InactiveObjectsGetOnlyTheHooksTheyAreOwed) {
    struct Row {
        const char* what;
        bool everActive;
        std::vector<std::string> hooks;
    };
    const Row rows[] = {
        {"never active: never created, so nothing", false, {}},
        {"active once, inactive now: already disabled", true, {"sleeper:destroy"}},
    };
    for (const Row& row : rows) {
        SceneObject& sleeper = probed(world, "sleeper");
        // Set before start(), this keeps the object from ever being created, so it is owed neither
        // a disable nor a destroy hook.
        if (!row.everActive) sleeper.setActive(false);
        world.start(sleeper);
        // Changes something in the second row alone: that object was started active and gets its
        // disable hook here. Clearing the journal next leaves just what the destruction itself
        // adds.
        sleeper.setActive(false);
        journal().clear();
        world.destroy(sleeper);
        world.step(kFrame);
        EXPECT_EQ(journal(), row.hooks) << row.what;
    }
}

TEST_F(DestroyTest, AfterADelayInScaledSeconds) {
    SceneObject& doomed = startedTree();
    const Ref<SceneObject> ref(doomed);
    world.destroy(doomed, 0.5f);
    stepFrames(world, 29); // 0.483 s
    EXPECT_TRUE(ref.isValid());
    // A destruction that still waits for its delay does not count as pending; the object is an
    // ordinary live one until the time is up.
    EXPECT_FALSE(doomed.isDestroyPending());

    world.setTimeScale(0);
    stepFrames(world, 120);
    EXPECT_TRUE(ref.isValid()) << "a delay counts scaled time";

    world.setTimeScale(1);
    // The 120 frames at scale zero added nothing, so this is the 30th frame that counts: 30/60 =
    // 0.5 s. The object goes at the end of this same frame.
    world.step(kFrame); // 0.5 s
    EXPECT_FALSE(ref.isValid());
    EXPECT_EQ(journalCount("doomed:destroy"), 1);
}

TEST_F(DestroyTest, AComponentAlone) {
    SceneObject& holder = world.createObject("holder");
    Probe& first = holder.addComponent<Probe>();
    // Both probes sit on one object, so labels are needed to tell their journal entries apart.
    first.label = "first";
    Probe& second = holder.addComponent<Probe>();
    second.label = "second";
    world.start(holder);
    world.step(kFrame);
    journal().clear();

    const Ref<Probe> ref(first);
    world.destroy(first);
    // Unlike a doomed object, which is still found by name until the frame ends, a doomed
    // component is passed over by the lookup at once, and the next one of its type is returned.
    EXPECT_EQ(holder.getComponent<Probe>(), &second) << "a doomed component is no longer found";
    world.step(kFrame);
    EXPECT_EQ(lifecycleJournal(), (std::vector<std::string>{"first:disable", "first:destroy"}));
    EXPECT_FALSE(ref.isValid());
    EXPECT_EQ(holder.componentCount(), 1u);

    journal().clear();
    world.step(kFrame);
    EXPECT_EQ(journalCount("second:update"), 1) << "the object and its other components go on";
    EXPECT_EQ(journalCount("first:update"), 0);
}

TEST_F(DestroyTest, ObjectBornAndDestroyedInOneFrameNeverRuns) {
    SceneObject& parent = probed(world, "parent");
    world.start(parent);
    world.step(kFrame);
    // The object is born under a running parent and destroyed within the same update hook, before
    // the frame has come to its end.
    actor->action = [&](Actor& a) {
        SceneObject& brief = probed(a.world(), "brief", &parent);
        a.world().destroy(brief);
    };
    world.step(kFrame);
    // Drops whatever the frame of birth and destruction wrote; the checks look at the two frames
    // after it.
    journal().clear();
    stepFrames(world, 2);
    EXPECT_EQ(journalCount("brief:firstRun"), 0);
    EXPECT_EQ(journalCount("brief:update"), 0);
}

TEST_F(DestroyTest, DestroyingDuringDestructionFinishesInTheSameFrame) {
    SceneObject& first = probed(world, "first");
    SceneObject& second = probed(world, "second");
    world.start(first);
    world.start(second);
    const Ref<SceneObject> secondRef(second);
    // The first object's destroy hook takes the second one with it.
    class Chain : public Component {
      public:
        Ref<SceneObject> next;
        // Called while the world is already carrying out destruction, so the list of doomed
        // objects grows while it is being worked through.
        void onDestroy() override { world().destroy(*next); }
    };
    // Chain has nothing to describe, so it is registered without a describe function; its
    // reference is set directly in code.
    registry().add<Chain>("Chain", nullptr);
    first.addComponent<Chain>().next = second;
    world.destroy(first);
    // A single step: an implementation that left the second object for the next frame would fail
    // here.
    world.step(kFrame);
    EXPECT_FALSE(secondRef.isValid());
    EXPECT_EQ(journalCount("second:destroy"), 1);
}

// Children and a scene's roots keep their order through destruction and moves in any place: a
// destroyed child or root leaves its list without the others losing their places, however many go.
TEST_F(DestroyTest, ChildrenAndRootsKeepTheirOrderThroughDestructionAndMoves) {
    // Takes a span so that the same helper can print both a parent's children and a scene's roots.
    const auto names = [](std::span<SceneObject* const> objects) {
        std::string joined;
        for (const SceneObject* o : objects)
            joined += (joined.empty() ? "" : " ") + o->name();
        return joined;
    };
    SceneObject& parent = world.createObject("parent");
    for (const char* name : {"a", "b", "c", "d", "e"})
        world.createObject(name, &parent);
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 12; ++i)
        roots.push_back(&world.createObject("r" + std::to_string(i)));

    world.destroy(*parent.findChild("b"));
    // Carries out pending destruction without running a frame; nothing in this test needs to be
    // started or stepped.
    world.flushDestruction();
    EXPECT_EQ(names(parent.children()), "a c d e");
    world.destroy(*parent.findChild("d"));
    // The move happens while "d" is doomed but still in the list, so a removal that relied on a
    // position noted earlier would take out the wrong child.
    parent.findChild("a")->setParent(roots[0]);
    world.flushDestruction();
    EXPECT_EQ(names(parent.children()), "c e");
    SceneObject& e = *parent.findChild("e");
    // Without a parent, "e" becomes a root and goes to the end of the roots, behind r11.
    e.setParent(nullptr);
    EXPECT_EQ(names(parent.children()), "c");
    world.createObject("f", &parent);
    EXPECT_EQ(names(parent.children()), "c f");

    // Most roots go, from the front, the back and the middle; those left are still found.
    for (int i : {0, 11, 5, 1, 2, 9, 8, 3})
        world.destroy(*roots[i]);
    world.flushDestruction();
    EXPECT_EQ(names(world.roots(0)), "actor parent r4 r6 r7 r10 e");
    roots[6]->setParent(&parent);
    world.destroy(*roots[4]);
    world.flushDestruction();
    world.createObject("r12");
    // r6 left for the parent, r4 was destroyed and r12 was added at the end; r7, r10 and e keep
    // their order among themselves.
    EXPECT_EQ(names(world.roots(0)), "actor parent r7 r10 e r12");
    EXPECT_EQ(names(parent.children()), "c f r6");
    world.destroy(*roots[10]);
    world.destroy(e);
    world.flushDestruction();
    EXPECT_EQ(names(world.roots(0)), "actor parent r7 r12");
}
