// The robot's and the leopard's joystick handlers: animator parameters, states and the footstep
// loop.
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/kits/Joystick.h"
#include "game/control/AnimationController.h"
#include "game/control/JoyStickHandler.h"
#include "game/control/LeopardJoyStick.h"
#include "tests/game/control/ControlTestSupport.h"

namespace controltest {
namespace {

using engine::Vec2;

// A walking form: its animator, its footstep source and its handler.
struct Form {
    engine::SceneObject* object = nullptr;
    engine::Animator* anim = nullptr;
    engine::AudioSource* audio = nullptr;
    // Kept as the base type so that one Form serves both handlers; a test that needs a handler's
    // own fields has to cast it back.
    engine::Component* handler = nullptr;

    // Reads the field by name through the type information, since the base type does not have it.
    // Both handlers must therefore keep a bool field called soundcheck.
    bool soundcheck() const {
        const engine::Value v = handler->type().findField("soundcheck")->get(handler, 0);
        return std::get<bool>(v);
    }
    // The fallback lies outside the -1 to 1 that the sticks give here, so a parameter nobody wrote
    // cannot pass for the 0 that a release writes.
    float param(std::string_view name) const {
        const std::optional<engine::AnimatorParam> p = anim->param(name);
        return p ? p->floatValue : -99.0f; // never written
    }
    // False both for a flag that is down and for one never written; isWritten() tells the two
    // apart.
    bool flag(std::string_view name) const {
        const std::optional<engine::AnimatorParam> p = anim->param(name);
        return p && p->boolValue;
    }
    bool isWritten(std::string_view name) const { return anim->param(name).has_value(); }
};

// All four sticks and both forms share one world, so a test can move one stick and look at the
// form that should not react.
class JoystickHandlersTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        for (const char* name : {"playerjoystick", "player2joystick", "RightJoy", "LeftJoy"}) {
            engine::SceneObject& o = world.createObject(name);
            auto& stick = o.addComponent<engine::Joystick>();
            stick.joystickName = name;
            sticks.push_back(&stick);
            roots.push_back(&o);
        }
        // form() adds each object to roots, so both calls must come before world.start().
        robot = form<JoyStickHandler>("robot");
        leopard = form<LeopardJoyStick>("leopard");
        world.start(roots);
        frames(1);
    }

    // Builds one form with its footstep source already bound, before the world starts. The Form
    // goes back by value; it only points to what the world holds, so copies stay good.
    template <typename Handler> Form form(const char* name) {
        Form f;
        f.object = &world.createObject(name);
        f.anim = &f.object->addComponent<engine::Animator>();
        f.audio = &f.object->addComponent<engine::AudioSource>();
        auto& h = f.object->addComponent<Handler>();
        h.footstepsound = {"footsteps"};
        h.audio = f.audio;
        f.handler = &h;
        roots.push_back(f.object);
        return f;
    }

    // Throws on an unknown name, so that a misspelled stick fails the test instead of quietly
    // moving nothing.
    engine::Joystick& stick(std::string_view name) {
        for (engine::Joystick* s : sticks) {
            if (s->joystickName == name) return *s;
        }
        throw std::logic_error("no such stick");
    }
    // Held for a few frames, as a finger stays on the stick.
    void drag(std::string_view name, Vec2 axis, int frameCount = 3) {
        stick(name).hold(axis);
        frames(frameCount);
    }
    void release(std::string_view name) {
        stick(name).release();
        frames(1);
    }

    std::vector<engine::SceneObject*> roots;
    std::vector<engine::Joystick*> sticks;
    Form robot, leopard;
};

TEST_F(JoystickHandlersTest, TheRobotWalksWithTheStickAndStopsWhenItIsLetGo) {
    // The two parts of each axis differ, so swapped parameters would show: {0.5, -1} must give
    // horizontal 0.5 and vertical -1.
    const Vec2 axes[] = {{0.5f, -1}, {-1, 0.25f}, {0, 1}};
    for (const Vec2 axis : axes) {
        SCOPED_TRACE(engine::cat("axis ", axis.x, " ", axis.y));
        drag("playerjoystick", axis);
        EXPECT_FLOAT_EQ(robot.param("horizontal"), axis.x);
        EXPECT_FLOAT_EQ(robot.param("vertical"), axis.y);
        EXPECT_FALSE(robot.flag("flymode"));
        release("playerjoystick");
        EXPECT_FLOAT_EQ(robot.param("horizontal"), 0);
        EXPECT_FLOAT_EQ(robot.param("vertical"), 0);
        EXPECT_FALSE(robot.flag("flymode"));
    }
}

// Both forms: the first drag already starts the loop, each drag starts it once and each release
// stops it.
TEST_F(JoystickHandlersTest, FootstepsStartFromTheFirstDragAndStopOnRelease) {
    struct Case {
        const char* stick;
        const Form* form;
    };
    const Case cases[] = {{"playerjoystick", &robot}, {"player2joystick", &leopard}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        const Form& f = *c.form;
        // Both forms play a clip called "footsteps", so the count has to restart for each. Without
        // this the leopard's first drag would read 3, after the robot's two.
        engine::clearRecordings();
        EXPECT_FALSE(f.soundcheck());
        for (int drags = 1; drags <= 2; ++drags) {
            // The stick is held for ten frames, yet the count may rise by only one per drag: 1,
            // then 2. A loop started anew each frame would overshoot at once.
            drag(c.stick, {0.3f, 0.8f}, 10);
            EXPECT_EQ(soundsStarted("footsteps"), drags);
            EXPECT_TRUE(f.audio->isPlaying);
            EXPECT_TRUE(f.audio->loop);
            EXPECT_FLOAT_EQ(f.audio->volume, 0.1f);
            EXPECT_EQ(f.audio->clip.name, "footsteps");
            EXPECT_TRUE(f.soundcheck());

            release(c.stick);
            EXPECT_FALSE(f.audio->isPlaying);
            EXPECT_FALSE(f.audio->clip.isSet());
            // With soundcheck down again the form is back where it began, and the second round
            // shows that the next drag starts the loop once more.
            EXPECT_FALSE(f.soundcheck());
        }
    }
}

TEST_F(JoystickHandlersTest, AFlyingRobotOnlyKeepsFlymodeAndLeavesItsWalkAsItWas) {
    drag("playerjoystick", {0, 1});
    release("playerjoystick");
    // This drag is left held on purpose: the robot is in mid-walk, at 0.5 and -1 with its loop
    // playing, when flymode goes up.
    drag("playerjoystick", {0.5f, -1});
    ASSERT_TRUE(robot.audio->isPlaying);

    RoboTransformControler::flymode = true;
    // Both parts differ from the walk's 0.5 and -1, so a flying robot that still took the stick
    // would be seen in either parameter.
    drag("playerjoystick", {1, 1});
    EXPECT_TRUE(robot.flag("flymode"));
    EXPECT_FLOAT_EQ(robot.param("horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(robot.param("vertical"), -1);
    // On the ground this release would write zeros and stop the loop. In flight it does neither,
    // so the sound plays on with soundcheck up.
    release("playerjoystick");
    EXPECT_FLOAT_EQ(robot.param("horizontal"), 0.5f);
    EXPECT_TRUE(robot.audio->isPlaying);
    EXPECT_TRUE(robot.soundcheck());

    RoboTransformControler::flymode = false;
    frames(1);
    EXPECT_FALSE(robot.flag("flymode"));
}

TEST_F(JoystickHandlersTest, TheRobotsFlymodeFollowsTheSharedFlagEveryFrame) {
    // No stick is touched here, so the parameter can only come from the handler's own frame; the
    // three values cover a change in both directions.
    for (const bool flying : {true, false, true}) {
        RoboTransformControler::flymode = flying;
        frames(1);
        EXPECT_EQ(robot.flag("flymode"), flying);
    }
}

TEST_F(JoystickHandlersTest, TheLeopardRunsWhileHeldAndIdlesOnReleaseOnlyOnTheGround) {
    drag("player2joystick", {0, 1}, 1);
    EXPECT_EQ(leopard.anim->currentState(), "run");
    const double runStarted = leopard.anim->stateStartTime();
    frames(10);
    // Held on, the run goes on rather than starting over every frame.
    EXPECT_EQ(leopard.anim->stateStartTime(), runStarted);
    release("player2joystick");
    EXPECT_EQ(leopard.anim->currentState(), "idle");

    RoboTransformControler::flymode = true;
    drag("player2joystick", {0, 1});
    EXPECT_EQ(leopard.anim->currentState(), "idle");
    // The leopard is already idle, so a release that wrongly played "idle" would not show. Putting
    // it in another state first makes the difference visible.
    leopard.anim->play("glide");
    release("player2joystick");
    EXPECT_EQ(leopard.anim->currentState(), "glide");
}

TEST_F(JoystickHandlersTest, EachHandlerHearsOnlyItsOwnStick) {
    // player2joystick is the leopard's own stick, and its release here is what leaves the leopard
    // in "idle" for the last check.
    for (const char* other : {"RightJoy", "LeftJoy", "player2joystick"}) {
        drag(other, {1, 0});
        release(other);
    }
    // Checking for 0 would not do, since a release writes 0 itself. Only a parameter that was
    // never written proves the robot heard nothing.
    EXPECT_FALSE(robot.isWritten("horizontal"));
    EXPECT_FALSE(robot.isWritten("vertical"));
    EXPECT_FALSE(robot.soundcheck());

    drag("playerjoystick", {1, 0});
    release("playerjoystick");
    EXPECT_EQ(leopard.anim->currentState(), "idle"); // from its own release above, untouched since
}

TEST_F(JoystickHandlersTest, ADeactivatedFormHearsNothingAndListensOnceWhenBack) {
    // Taken with both forms active; later counts are compared with it, so other listeners do not
    // matter.
    const size_t listening = engine::joystickEvents().listenerCount();
    robot.object->setActive(false);
    EXPECT_EQ(engine::joystickEvents().listenerCount(), listening - 1);
    drag("playerjoystick", {0.5f, 0.5f});
    EXPECT_FALSE(robot.isWritten("horizontal"));

    // Off and on once more: a form that registered again without having left would bring the count
    // to one above the start.
    robot.object->setActive(true);
    robot.object->setActive(false);
    robot.object->setActive(true);
    EXPECT_EQ(engine::joystickEvents().listenerCount(), listening);
    drag("playerjoystick", {0.25f, 0.5f});
    EXPECT_FLOAT_EQ(robot.param("horizontal"), 0.25f);

    // Destroying the form must take its listener away just as deactivating it does; a frame runs
    // before the count is read.
    world.destroy(*robot.object);
    frames(1);
    EXPECT_EQ(engine::joystickEvents().listenerCount(), listening - 1);
}

// A scene that forgets the footstep source: the fault is logged and the game goes on.
TEST_F(JoystickHandlersTest, AnUnboundFootstepSourceIsLoggedNotFatal) {
    // The cast holds because SetUp() built the robot with a JoyStickHandler. Only the handler's
    // binding is cleared; the audio source itself stays on the object.
    static_cast<JoyStickHandler*>(robot.handler)->audio = nullptr;
    LogCapture log;
    drag("playerjoystick", {0, 1});
    release("playerjoystick");
    EXPECT_FALSE(log.errors.empty());
    // After the fault the handler must still do its work each frame, which the copied flag shows.
    RoboTransformControler::flymode = true;
    frames(1);
    EXPECT_TRUE(robot.flag("flymode"));
}

// The buttons call the operations by name, as a scene binding does; each sets its own trigger only.
TEST_F(ControlTest, EachAnimationButtonSetsItsOwnTrigger) {
    // Each name serves twice, as the operation to call and as the animator trigger it should set.
    const char* const triggers[] = {"go", "back", "left", "right"};
    for (const char* pressed : triggers) {
        SCOPED_TRACE(pressed);
        // A fresh world for each press, so that a trigger set in an earlier round cannot still be
        // up and spoil the "only its own" check.
        engine::World scene;
        engine::SceneObject& form = scene.createObject("robot");
        auto& anim = form.addComponent<engine::Animator>();
        auto& buttons = form.addComponent<AnimationController>();
        scene.start(form);
        scene.step(kFrame);
        const engine::OperationInfo* op = buttons.type().findOperation(pressed);
        ASSERT_NE(op, nullptr);
        scene.invokeOperation(buttons, *op, {});
        for (const char* trigger : triggers)
            EXPECT_EQ(anim.isTriggerSet(trigger), std::string_view(trigger) == pressed) << trigger;
    }
}

} // namespace
} // namespace controltest
