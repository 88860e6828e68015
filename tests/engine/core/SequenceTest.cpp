// Timed sequences: waits, starting by name or directly, stopping.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

class Sequencer : public Component {
  public:
    std::vector<std::string> marks;
    bool ready = false;
    Ref<SceneObject> target;

    // Goes through the three kinds of wait in turn and leaves a mark after each. Started in frame
    // 0, the test sees "waited" in frame 30, "nextFrame" in frame 31, and then nothing until
    // `ready` is set.
    Sequence script() {
        mark("start");
        co_await waitSeconds(0.5f);
        mark("waited");
        co_await nextFrame();
        mark("nextFrame");
        co_await waitUntil([this] { return ready; });
        mark("ready");
    }
    // Has no end of its own, so it runs until something stops it, and its marks show every frame
    // in which it was resumed.
    Sequence everyFrame() {
        for (;;) {
            mark("tick");
            co_await nextFrame();
        }
    }
    // Waits a frame before touching the target, so the fault happens when the world resumes the
    // routine and not inside the startSequence() call.
    Sequence usesTarget() {
        co_await nextFrame();
        target->name();
        mark("unreachable");
    }
    // Here the fault arises in the wait condition, while the routine itself is suspended, which is
    // a different path from usesTarget.
    Sequence waitsOnTarget() {
        co_await waitUntil([this] { return !target->activeSelf(); });
        mark("unreachable");
    }
    static void describe(TypeBuilder<Sequencer>& b) {
        b.field("target", &Sequencer::target)
            .sequence("script", &Sequencer::script)
            .sequence("everyFrame", &Sequencer::everyFrame)
            .sequence("usesTarget", &Sequencer::usesTarget)
            .sequence("waitsOnTarget", &Sequencer::waitsOnTarget);
    }
    int count(std::string_view what) const {
        return static_cast<int>(std::count(marks.begin(), marks.end(), what));
    }

  private:
    // Adds the frame number, as in "tick@3", so the tests can check when a step ran as well as
    // that it ran.
    void mark(const char* what) { marks.push_back(cat(what, "@", time().frameCount)); }
};

// Acts on another component in its per-frame hook, before sequences run in the frame.
class Stopper : public Component {
  public:
    std::function<void()> action;
    void onUpdate() override {
        // The action is moved into a local and cleared before it runs, so it happens once, and it
        // stays alive even if it changes or destroys things.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

class SequenceTest : public ::testing::Test {
  protected:
    // The sequencer is a child of the object holding the Stopper. That lets a test deactivate the
    // parent, and gives the path "root/sequencer" expected in a logged error.
    void SetUp() override {
        registry().add<Sequencer>("Sequencer", &Sequencer::describe);
        registry().add<Stopper>("Stopper", nullptr);
        SceneObject& root = world.createObject("root");
        stopper = &root.addComponent<Stopper>();
        SceneObject& o = world.createObject("sequencer", &root);
        sequencer = &o.addComponent<Sequencer>();
        world.start(root);
    }
    World world;
    Sequencer* sequencer = nullptr;
    Stopper* stopper = nullptr;
};

} // namespace

TEST_F(SequenceTest, WaitsForSecondsAFrameAndACondition) {
    // Started by name and directly, the same routine runs the same way.
    for (bool byName : {true, false}) {
        // A world of its own for each pass, so frame numbers start at 0 both times and the same
        // marks can be expected.
        World w;
        SceneObject& o = w.createObject("sequencer");
        Sequencer& s = o.addComponent<Sequencer>();
        w.start(o);
        if (byName) {
            EXPECT_TRUE(s.startSequence("script"));
        } else {
            s.startSequence(s.script(), "script");
        }
        EXPECT_EQ(s.marks, std::vector<std::string>{"start@0"})
            << "runs up to its first wait at once";
        // Forty frames leave the routine waiting on its condition from frame 31 on. Setting
        // `ready` afterwards lets it finish in the next frame, 41.
        stepFrames(w, 40);
        EXPECT_EQ(s.marks, (std::vector<std::string>{"start@0", "waited@30", "nextFrame@31"}));
        EXPECT_EQ(w.runningSequenceCount(), 1u);
        s.ready = true;
        w.step(kFrame);
        EXPECT_EQ(s.marks.back(), "ready@41");
        EXPECT_EQ(w.runningSequenceCount(), 0u);
    }
}

// A name that was not registered returns false and starts nothing; the error line gives the name
// asked for, the component type and the path of the object.
TEST_F(SequenceTest, AnUnregisteredNameIsALoggedError) {
    LogCapture log;
    EXPECT_FALSE(sequencer->startSequence("scirpt"));
    EXPECT_FALSE(
        log.errorWith({"timed sequence", "scirpt", "Sequencer", "\"root/sequencer\""}).empty());
    EXPECT_EQ(world.runningSequenceCount(), 0u);
}

// Each row acts from the Stopper's update in frame 4, before sequences run in that frame. A
// sequence that was stopped must add no mark in that same frame, nor later when its object is
// active again.
TEST_F(SequenceTest, StoppedAndNeverResumedInTheFrameThatStopsThem) {
    struct Row {
        const char* what;
        std::function<void(Sequencer&)> act;
        bool stops;
    };
    const Row rows[] = {
        {"stopAllSequences", [](Sequencer& s) { s.stopAllSequences(); }, true},
        {"object deactivated", [](Sequencer& s) { s.object().setActive(false); }, true},
        {"object deactivated and reactivated at once",
         [](Sequencer& s) {
             s.object().setActive(false);
             s.object().setActive(true);
         },
         true},
        {"parent deactivated", [](Sequencer& s) { s.object().parent()->setActive(false); }, true},
        {"object destroyed", [](Sequencer& s) { s.world().destroy(s.object()); }, true},
        {"component destroyed", [](Sequencer& s) { s.world().destroy(s); }, true},
        // A disabled component's sequences go on while its object is active.
        {"component disabled", [](Sequencer& s) { s.setEnabled(false); }, false},
    };
    for (const Row& row : rows) {
        World w;
        SceneObject& root = w.createObject("root");
        Stopper& stopperHere = root.addComponent<Stopper>();
        SceneObject& o = w.createObject("sequencer", &root);
        Sequencer& s = o.addComponent<Sequencer>();
        // Tells afterwards whether the component still exists, since `s` is a bare C++ reference
        // and must not be used once it is destroyed.
        const Ref<Sequencer> ref(s);
        w.start(root);
        s.startSequence("everyFrame");
        // With both running, each row stops one sequence waiting for the next frame and one still
        // inside its half-second wait.
        s.startSequence("script");
        stepFrames(w, 3);
        ASSERT_EQ(s.count("tick@3"), 1) << row.what;

        const std::vector<std::string> before = s.marks;
        stopperHere.action = [&] { row.act(s); };
        w.step(kFrame);
        if (!row.stops) {
            EXPECT_EQ(s.count("tick@4"), 1) << row.what;
            continue;
        }
        EXPECT_EQ(w.runningSequenceCount(), 0u) << row.what;
        // The rows that destroy the object or the component end here, because the checks below
        // read `s`.
        if (!ref.isValid()) continue;
        EXPECT_EQ(s.marks, before) << row.what;
        // Some rows deactivated the parent and others the object, so both are switched on. Forty
        // frames are more than the half-second wait needs, so a surviving "script" would leave its
        // "waited" mark.
        root.setActive(true);
        o.setActive(true);
        stepFrames(w, 40);
        EXPECT_EQ(s.marks, before) << row.what << ": reactivation does not resume";
    }
}

// The sequence starts from an update hook and marks "tick@1" at once. Sequences run later in that
// same frame, and resuming it there would give a second "tick@1".
TEST_F(SequenceTest, ANextFrameWaitStartedInAFrameResumesInTheNext) {
    stopper->action = [this] { sequencer->startSequence("everyFrame"); };
    stepFrames(world, 3);
    EXPECT_EQ(sequencer->marks, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
}

// Starting on an inactive object is logged, and the routine does not run even as far as its first
// mark.
TEST_F(SequenceTest, NotStartedOnAnInactiveObject) {
    sequencer->object().setActive(false);
    LogCapture log;
    sequencer->startSequence("everyFrame");
    EXPECT_TRUE(sequencer->marks.empty());
    EXPECT_FALSE(log.errorWith({"everyFrame", "inactive"}).empty());
    EXPECT_EQ(world.runningSequenceCount(), 0u);
}

// The target is already gone when the sequence starts, but the start succeeds, since the routine
// only uses it after its first wait. The log gives the sequence name where a hook's name would
// stand.
TEST_F(SequenceTest, AMissingReferenceInASequenceIsLoggedUnderTheSequenceName) {
    SceneObject& gone = world.createObject("gone");
    sequencer->target = gone;
    world.destroy(gone);
    world.flushDestruction();
    sequencer->startSequence("usesTarget");
    LogCapture log;
    stepFrames(world, 2);
    EXPECT_FALSE(
        log.errorWith({"missing reference", "Sequencer", "field target", "hook usesTarget"})
            .empty())
        << ::testing::PrintToString(log.errors);
    // Frame 1 is when the routine resumes, so this is the mark it would have left had the missing
    // target not stopped it.
    EXPECT_EQ(sequencer->count("unreachable@1"), 0);
    EXPECT_EQ(world.runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, AMissingReferenceInAWaitConditionStopsThatSequenceAndTheFrameGoesOn) {
    SceneObject& watched = world.createObject("watched");
    sequencer->target = watched;
    sequencer->startSequence("waitsOnTarget");
    // Started after the sequence that will fail, to show that the fault does not keep the world
    // from going on to the next one.
    sequencer->startSequence("everyFrame");
    world.step(kFrame);
    ASSERT_EQ(world.runningSequenceCount(), 2u) << "waits while its target is active";
    world.destroy(watched);
    world.flushDestruction();
    LogCapture log;
    EXPECT_NO_THROW(stepFrames(world, 3));
    // Three frames but one error: the failed sequence is removed, so its condition is not tried
    // again in the later frames.
    EXPECT_EQ(log.errors.size(), 1u) << ::testing::PrintToString(log.errors);
    EXPECT_FALSE(
        log.errorWith({"missing reference", "Sequencer", "field target", "hook waitsOnTarget"})
            .empty())
        << ::testing::PrintToString(log.errors);
    EXPECT_EQ(sequencer->count("unreachable@2"), 0);
    EXPECT_EQ(world.runningSequenceCount(), 1u) << "the other sequence goes on";
    // One frame before the target was destroyed and three after make frame 4, so the other
    // sequence ran to the last of them.
    EXPECT_EQ(sequencer->count("tick@4"), 1);
}
