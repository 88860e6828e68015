// Animator parameters: damped floats, bools, triggers, kind clashes, and playing states.
#include "engine/anim/Anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Exercises an Animator through its public calls and, in one case, through the component registry.
// The fixture puts one on a started object called "robot"; the cases then write parameters or play
// states and read them back at once, stepping the world only where passing time matters. Refused
// writes show up as Error log lines, which the log-collecting helper gathers for as long as it
// lives. The last case drives a plain Animator with no world around it.
class ErrorLines {
  public:
    ErrorLines()
        : sink(addLogSink([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) lines.emplace_back(line);
          })) {}
    // The registered callback holds this, and a copy would carry the same sink id: its destructor
    // would remove the sink while the first object still relied on it.
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    ~ErrorLines() { removeLogSink(sink); }
    // Declared before sink, since members are built in that order: the vector must exist before
    // the callback can be called. On the way out the destructor removes the sink first, then the
    // vector goes.
    std::vector<std::string> lines;

  private:
    int sink;
};

class AnimatorTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture, and so a new World, for each case, but the registry
    // outlives them: registering again must do no harm.
    void SetUp() override {
        registerAnimComponents();
        SceneObject& o = world.createObject("robot");
        animator = &o.addComponent<Animator>();
        world.start(o);
    }
    World world;
    Animator* animator = nullptr;
};

struct DampCase {
    float start, target, dampSeconds, frameSeconds;
};

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetWithoutPassingIt) {
    const DampCase cases[] = {
        {0, 1, 0.1f, 1.0f / 60},       {0, -1, 0.2f, 1.0f / 30},
        {0.5f, 0.5f, 0.1f, 1.0f / 60}, {1, 0, 0.15f, 0.25f}, // a frame longer than the damping time
        {-3, 2, 1.0f, 1.0f / 120},
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " damp "
                                          << c.dampSeconds << " dt " << c.frameSeconds);
        // The cases share one parameter, so each begins with an undamped set, which also drops the
        // speed left by the case before.
        animator->setFloat("horizontal", c.start);
        float previousGap = std::fabs(c.target - c.start);
        // Ten damping times, rounded up to whole frames: about 60 frames for 0.1 s at 1/60 s, but
        // about 6 for 0.15 s at 0.25 s.
        const int frames = static_cast<int>(std::ceil(10 * c.dampSeconds / c.frameSeconds));
        for (int i = 0; i < frames; ++i) {
            animator->setFloat("horizontal", c.target, c.dampSeconds, c.frameSeconds);
            const float value = animator->getFloat("horizontal");
            // Multiplying by the whole distance makes one check serve both directions. Going from
            // 0 to -1, a value of -0.5 gives -0.5 * -1 = 0.5, while an overshoot to -1.1 gives 0.1
            // * -1 = -0.1 and fails. When start equals target the product is zero, and the check
            // on the shrinking gap does the work.
            const float gap = c.target - value;
            // Never beyond the target: the gap keeps the sign it started with.
            EXPECT_GE(gap * (c.target - c.start), -1e-6f) << "frame " << i;
            EXPECT_LE(std::fabs(gap), previousGap + 1e-6f) << "frame " << i;
            previousGap = std::fabs(gap);
        }
        EXPECT_NEAR(animator->getFloat("horizontal"), c.target, 0.01f);
    }
}

TEST_F(AnimatorTest, DampedFloatMovesOnlyPartWayInOneFrameAndZeroDampSetsAtOnce) {
    animator->setFloat("vertical", 0);
    animator->setFloat("vertical", 1, 0.2f, 1.0f / 60);
    EXPECT_GT(animator->getFloat("vertical"), 0);
    EXPECT_LT(animator->getFloat("vertical"), 0.5f);

    // A damping time of 0 skips the smoothing even though a frame time is given.
    animator->setFloat("vertical", -1, 0, 1.0f / 60);
    EXPECT_FLOAT_EQ(animator->getFloat("vertical"), -1);
    // No frame time: nothing moves.
    animator->setFloat("vertical", 1, 0.2f, 0);
    EXPECT_FLOAT_EQ(animator->getFloat("vertical"), -1);
}

TEST_F(AnimatorTest, SettingAtOnceForgetsTheDampingSpeed) {
    for (int i = 0; i < 5; ++i)
        animator->setFloat("Forward", 1, 0.2f, 1.0f / 60);
    animator->setFloat("Forward", 0);
    // A damped step from rest at the target stays there; leftover speed would carry it on.
    animator->setFloat("Forward", 0, 0.2f, 1.0f / 60);
    EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilResetOrConsumed) {
    EXPECT_FALSE(animator->isTriggerSet("fireplay"));
    animator->setTrigger("fireplay");
    // Set twice on purpose: a trigger is a flag, not a count, so the one consume below must clear
    // it.
    animator->setTrigger("fireplay");
    EXPECT_TRUE(animator->isTriggerSet("fireplay"));
    world.step(1.0f / 60);
    EXPECT_TRUE(animator->isTriggerSet("fireplay")) << "frames alone do not clear a trigger";

    EXPECT_TRUE(animator->consumeTrigger("fireplay"));
    EXPECT_FALSE(animator->isTriggerSet("fireplay"));
    EXPECT_FALSE(animator->consumeTrigger("fireplay")) << "a trigger is consumed once";

    animator->setTrigger("go");
    animator->resetTrigger("go");
    EXPECT_FALSE(animator->isTriggerSet("go"));
    EXPECT_FALSE(animator->consumeTrigger("go"));
    EXPECT_FALSE(animator->consumeTrigger("never-set"));
}

TEST_F(AnimatorTest, ParameterKeepsItsFirstKind) {
    ErrorLines errors;
    animator->setFloat("horizontal", 0.5f);
    animator->setBool("horizontal", true);
    animator->setTrigger("horizontal");
    EXPECT_FLOAT_EQ(animator->getFloat("horizontal"), 0.5f);
    EXPECT_FALSE(animator->getBool("horizontal"));
    EXPECT_FALSE(animator->isTriggerSet("horizontal"));
    // Two lines for the two refused writes. The reads above ask for the wrong kind as well, but
    // answer false without logging.
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_NE(errors.lines[0].find("robot"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("\"horizontal\" is a float, not a bool"), std::string::npos)
        << errors.lines[0];

    animator->setBool("flymode", true);
    EXPECT_TRUE(animator->getBool("flymode"));
    animator->setBool("flymode", false);
    EXPECT_FALSE(animator->getBool("flymode"));
}

TEST_F(AnimatorTest, NonFiniteValuesAreRefused) {
    ErrorLines errors;
    animator->setFloat("vertical", 0.25f);
    animator->setFloat("vertical", NAN);
    // A finite value is refused too when the damping time or the frame time is not finite. Each of
    // the three bad calls logs once and leaves 0.25 in place.
    animator->setFloat("vertical", 1, INFINITY, 1.0f / 60);
    animator->setFloat("vertical", 1, 0.1f, NAN);
    EXPECT_FLOAT_EQ(animator->getFloat("vertical"), 0.25f);
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST_F(AnimatorTest, PlaySwitchesStateAndNotesTheGameClock) {
    world.step(0.25f);
    animator->play("run");
    EXPECT_EQ(animator->currentState(), "run");
    EXPECT_DOUBLE_EQ(animator->stateStartTime(), world.time().clock);

    const FieldInfo* field = registry().find("Animator")->findField("currentState");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(std::get<std::string>(field->get(animator, 0)), "run");

    const OperationInfo* play = registry().find("Animator")->findOperation("play");
    ASSERT_NE(play, nullptr);
    // The registry route takes its arguments as Values, so the state name travels as a string and
    // must end in the same play() as the direct call.
    const Value state[] = {std::string("idle")};
    world.invokeOperation(*animator, *play, state);
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, EntryStatePlaysOnFirstRun) {
    SceneObject& o = world.createObject("leopard");
    auto& a = o.addComponent<Animator>();
    a.entryState = "idle";
    world.start(o);
    world.step(1.0f / 60);
    EXPECT_EQ(a.currentState(), "idle");
}

TEST(AnimatorBare, WorksWithoutAnObject) {
    Animator a;
    a.play("start");
    // Damping works from the frame time passed in, so it needs no world clock.
    a.setFloat("x", 1, 0.1f, 0.1f);
    EXPECT_EQ(a.currentState(), "start");
    EXPECT_GT(a.getFloat("x"), 0);
}

} // namespace
