// References: handles that read as missing, and the logged error when one is used.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Uses one of its references every frame; `use` picks which.
class Pointer : public Component {
  public:
    // Each value selects one case in onUpdate, and the row table in the test below pairs it with
    // the field name the log must show.
    enum class Use { ObjectField, ComponentField, ListEntry, Local };
    Use use = Use::ObjectField;
    Ref<SceneObject> target;
    Ref<Probe> probe;
    // ListEntry uses entry 1, which the test points at the doomed object while entry 0 stays
    // alive. The logged name is that of the list, "field targets".
    std::vector<Ref<SceneObject>> targets;
    // Counts only the updates that reach the end of onUpdate, so an exception part way leaves it
    // unchanged.
    int updatesFinished = 0;

    void onUpdate() override {
        switch (use) {
        case Use::ObjectField:
            target->setTag("seen");
            break;
        case Use::ComponentField:
            probe->label = "seen";
            break;
        case Use::ListEntry:
            targets[1]->setTag("seen");
            break;
        case Use::Local: {
            // The copy lives on the stack and is no registered field, so the log is expected to
            // say "a local reference" although the value came from `target`.
            Ref<SceneObject> copy = target;
            copy->setTag("seen");
            break;
        }
        }
        ++updatesFinished;
    }
    // The names given here are the ones the error line prints after "field".
    static void describe(TypeBuilder<Pointer>& b) {
        b.field("target", &Pointer::target)
            .field("probe", &Pointer::probe)
            .field("targets", &Pointer::targets);
    }
};

class ReferenceTest : public ::testing::Test {
  protected:
    // The journal is reached through a free function and outlives the fixture, so entries left by
    // an earlier test would spoil the counts if it were not cleared here.
    void SetUp() override {
        registerProbe();
        registry().add<Pointer>("Pointer", &Pointer::describe);
        journal().clear();
    }
    World world;
};

} // namespace

TEST_F(ReferenceTest, ReadsAsMissingOnceTheTargetIsGoneEvenWhenItsSlotIsReused) {
    SceneObject& target = probed(world, "target");
    world.start(target);
    const Ref<SceneObject> objectRef(target);
    const Ref<Probe> componentRef(target.getComponent<Probe>());
    // Never given a target, so it covers the second way of being invalid, beside a target that was
    // destroyed.
    const Ref<SceneObject> unbound;
    EXPECT_TRUE(objectRef.isValid());
    EXPECT_EQ(componentRef.get(), target.getComponent<Probe>());
    EXPECT_FALSE(unbound.isValid());

    world.destroy(target);
    world.flushDestruction();
    // The newcomers are built just like the destroyed target, which gives its freed slot a chance
    // to be taken again. A reference that remembered only the slot would now read as one of them.
    for (int i = 0; i < 4; ++i)
        world.start(probed(world, "newcomer"));
    EXPECT_FALSE(objectRef.isValid());
    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef == nullptr);
    // get() and the comparisons report a missing target quietly; only going through -> or *
    // throws.
    EXPECT_THROW(objectRef->name(), MissingReference);
    EXPECT_THROW(*componentRef, MissingReference);
}

TEST_F(ReferenceTest, UsingAMissingReferenceIsALoggedErrorNamingTheFieldAndTheFrameGoesOn) {
    struct Row {
        Pointer::Use use;
        const char* field;
    };
    const Row rows[] = {
        {Pointer::Use::ObjectField, "field target"},
        {Pointer::Use::ComponentField, "field probe"},
        {Pointer::Use::ListEntry, "field targets"},
        {Pointer::Use::Local, "field a local reference"},
    };
    // The rows share one world, so each pass destroys what it made before the next begins.
    for (const Row& row : rows) {
        SceneObject& shooter = world.createObject("shooter");
        SceneObject& gone = probed(world, "gone");
        SceneObject& after = probed(world, "after");
        Pointer& pointer = shooter.addComponent<Pointer>();
        pointer.use = row.use;
        pointer.target = gone;
        pointer.probe = gone.getComponent<Probe>();
        pointer.targets = {Ref<SceneObject>(after), Ref<SceneObject>(gone)};
        for (SceneObject* o : {&shooter, &gone, &after})
            world.start(*o);
        // With everything still alive the hook must finish once, which shows that the later stop
        // comes from the missing target and not from the setup.
        world.step(kFrame);
        ASSERT_EQ(pointer.updatesFinished, 1) << row.field;

        world.destroy(gone);
        world.step(kFrame);
        // Read after the frame that follows destroy(), so the test does not depend on whether that
        // frame's hook still finished.
        const int finishedBefore = pointer.updatesFinished;
        // Clearing here, and opening the capture just before the step, limits both the journal
        // counts and the log to the single frame under test.
        journal().clear();
        LogCapture log;
        world.step(kFrame);
        const std::string line = log.errorWith(
            {"missing reference", "\"shooter\"", "component Pointer", row.field, "hook onUpdate"});
        EXPECT_FALSE(line.empty())
            << row.field << "; logged: " << ::testing::PrintToString(log.errors);
        EXPECT_EQ(pointer.updatesFinished, finishedBefore) << "the hook stops at the fault";
        EXPECT_EQ(journalCount("after:update"), 1) << "later hooks of the frame still run";
        EXPECT_EQ(journalCount("after:late"), 1);

        world.destroy(shooter);
        world.destroy(after);
        world.step(kFrame);
    }
}

// Covers two kinds of exception: MissingReference from an unbound field in onCreate, and a plain
// std::runtime_error in onFirstRun, whose text must appear in the log. The component still gets
// its second hook after the first one failed, and the child object is updated as usual.
TEST_F(ReferenceTest, AFaultInAnyHookIsCaughtAndNamed) {
    class Faulty : public Component {
      public:
        // Left unbound on purpose: the first use in onCreate is what throws.
        Ref<SceneObject> target;
        void onCreate() override { target->name(); }
        void onFirstRun() override { throw std::runtime_error("broken"); }
    };
    registry().add<Faulty>("Faulty",
                           [](TypeBuilder<Faulty>& b) { b.field("target", &Faulty::target); });
    LogCapture log;
    SceneObject& o = world.createObject("faulty");
    o.addComponent<Faulty>();
    probed(world, "sibling", &o);
    world.start(o);
    world.step(kFrame);
    EXPECT_FALSE(log.errorWith({"missing reference", "\"faulty\"", "field target", "hook onCreate"})
                     .empty());
    EXPECT_FALSE(log.errorWith({"hook onFirstRun", "\"faulty\"", "Faulty", "broken"}).empty());
    EXPECT_EQ(journalCount("sibling:update"), 1);
}
