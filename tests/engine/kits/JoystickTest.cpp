// The on-screen joystick: move and move-end events, dead zone, clamping, drags, keys, influences.
#include <stdexcept>

#include "KitControlsTestSupport.h"

namespace kitstest {
namespace {

using engine::Joystick;
using engine::JoystickAxis;
using engine::JoystickAxisInfluence;
using engine::JoystickMove;
using engine::JoystickProperty;
using engine::Vec2;
using engine::Vec3;

// A component for listeners to belong to.
class Listener : public engine::Component {};

// One event as the listener got it, with its own copy of the joystick's name.
struct Heard {
    std::string what; // "move" or "end"
    std::string joystick;
    Vec2 axis;
};

class JoystickTest : public KitControlsTest {
  protected:
    // A joystick area of 200x200 canvas units with its centre at (200, 200), so
    // at pixel (200, 520); its knob travels 100 units (pixels) from the centre.
    Joystick& joystick(const char* name, engine::SceneObject* target = nullptr) {
        // Made with the first joystick and shared by the later ones of the same test.
        if (!canvasObject) canvasObject = &canvas();
        engine::SceneObject& area = world.createObject(name, canvasObject);
        auto& rect = area.addComponent<engine::RectTransform>();
        // Anchored to the canvas's lower left corner, so the position below counts from there.
        // Canvas y runs up and pixel y down: 720 - 200 gives 520.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {200, 200, 0};
        rect.sizeDelta = {200, 200};
        engine::SceneObject& knobObject = world.createObject("knob", &area);
        knobObject.addComponent<engine::RectTransform>().sizeDelta = {60, 60};
        auto& j = area.addComponent<Joystick>();
        j.joystickName = name;
        j.knob = &knobObject;
        j.moveTarget = target;
        // The first joystick starts the canvas, and itself as part of it. With the canvas already
        // running, just the new area needs starting. Either way the fields above are set before
        // the start.
        if (!canvasObject->isActiveInScene())
            world.start(*canvasObject);
        else
            world.start(area);
        return j;
    }
    // Call it before the frames whose events a test counts. The handlers have no owner and capture
    // this fixture, so they rely on TearDown clearing the listeners.
    void listen() {
        engine::joystickEvents().subscribe(
            {nullptr,
             [this](const JoystickMove& m) {
                 heard.push_back({"move", std::string(m.joystickName), m.axis});
             },
             [this](const JoystickMove& m) {
                 heard.push_back({"end", std::string(m.joystickName), m.axis});
             }});
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard)
            n += h.what == what;
        return n;
    }

    engine::SceneObject* canvasObject = nullptr;
    std::vector<Heard> heard;
};

TEST_F(JoystickTest, HeldAxisRaisesAMoveEveryFrameAndOneMoveEndOnRelease) {
    joystick("playerjoystick");
    listen();
    // This axis is longer than 1, and the exact comparison below shows that a hold is not
    // shortened to the unit circle as a drag is.
    ASSERT_TRUE(engine::holdJoystick(world, "playerjoystick", {0.5f, -1}));
    frames(5);
    ASSERT_EQ(heard.size(), 5u);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.what, "move");
        EXPECT_EQ(h.joystick, "playerjoystick");
        EXPECT_EQ(h.axis, (Vec2{0.5f, -1}));
    }
    // Emptied so that the next count covers just what the release causes. Five frames then give a
    // single event, so a stick at rest stays silent.
    heard.clear();
    ASSERT_TRUE(engine::releaseJoystick(world, "playerjoystick"));
    frames(5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "end");
    EXPECT_EQ(heard[0].joystick, "playerjoystick");
    EXPECT_EQ(heard[0].axis, (Vec2{0, 0}));
}

TEST_F(JoystickTest, ScenarioHoldFindsOnlyActiveJoysticksByName) {
    Joystick& right = joystick("RightJoy");
    EXPECT_FALSE(engine::holdJoystick(world, "LeftJoy", {1, 0}));
    // The lookup goes by the state at the moment of the call; no frame runs between these steps.
    right.object().setActive(false);
    EXPECT_FALSE(engine::holdJoystick(world, "RightJoy", {1, 0}));
    EXPECT_FALSE(engine::releaseJoystick(world, "RightJoy"));
    // The same name is found again, so it was the inactive object that made the two calls above
    // fail.
    right.object().setActive(true);
    EXPECT_TRUE(engine::holdJoystick(world, "RightJoy", {1, 0}));
}

TEST_F(JoystickTest, DisablingAHeldJoystickLetsGoWithOneMoveEnd) {
    Joystick& j = joystick("playerjoystick");
    listen();
    j.hold({0, 1});
    frames(2);
    heard.clear();
    j.object().setActive(false);
    // No frame has run since the object was switched off: the end event comes from the disabling
    // itself, not from the next update.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "end");
    j.object().setActive(true);
    frames(3);
    EXPECT_EQ(heard.size(), 1u) << "the hold ended with the control";
    EXPECT_EQ(j.axis(), (Vec2{0, 0}));
}

// How each source reaches the axis: holds clamp each axis to -1..1, drags and
// keys the length to 1, and the dead zone (0.1) cuts small values to nothing.
struct AxisCase {
    const char* label;
    enum Source { Hold, Drag, Keys } source;
    Vec2 value; // the hold's axis, or the drag's offset in pixels (x right, y up)
    // Pressed whatever the source is, so hold and drag rows leave it empty.
    std::vector<engine::Key> keys;
    // Also gives the knob's expected offset, at 100 units for an axis of 1.
    Vec2 expected;
};

TEST_F(JoystickTest, AxisFromHoldsDragsAndKeysIsClampedAndDeadZoned) {
    // One over the square root of two. A drag of (300, 300) has direction (d, d), and W with D
    // gives (1, 1), which shortens to the same point.
    const float d = 0.70710678f;
    // A drag is divided by the knob's travel of 100: 50 pixels give 0.5, and 300 give 3, cut to 1.
    // The drag (5, 3) becomes (0.05, 0.03), about 0.06 long and so inside the dead zone. A NaN in
    // one axis of a hold zeroes both, though the other is 1.
    const AxisCase cases[] = {
        {"hold kept exactly", AxisCase::Hold, {0.5f, -1}, {}, {0.5f, -1}},
        {"hold clamped per axis", AxisCase::Hold, {2, -3}, {}, {1, -1}},
        {"hold inside dead zone", AxisCase::Hold, {0.05f, 0.05f}, {}, {0, 0}},
        {"hold of NaN", AxisCase::Hold, {std::nanf(""), 1}, {}, {0, 0}},
        {"drag half way right", AxisCase::Drag, {50, 0}, {}, {0.5f, 0}},
        {"drag up", AxisCase::Drag, {0, 80}, {}, {0, 0.8f}},
        {"drag past the rim", AxisCase::Drag, {300, 0}, {}, {1, 0}},
        {"drag to the corner, on the unit circle", AxisCase::Drag, {300, 300}, {}, {d, d}},
        {"drag inside dead zone", AxisCase::Drag, {5, 3}, {}, {0, 0}},
        {"W", AxisCase::Keys, {}, {engine::Key::W}, {0, 1}},
        {"left arrow", AxisCase::Keys, {}, {engine::Key::Left}, {-1, 0}},
        {"W and D on the unit circle",
         AxisCase::Keys,
         {},
         {engine::Key::W, engine::Key::D},
         {d, d}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows leave their keys and pointer down, so without this a row would begin with the
        // last one's input.
        engine::input().reset();
        Joystick& j = joystick("playerjoystick");
        const Vec2 centre{200, 520};
        if (c.source == AxisCase::Hold) j.hold(c.value);
        if (c.source == AxisCase::Drag) {
            // Pressed at the centre, where the axis is zero, so the move alone decides the value.
            // Both events come before the single frame below.
            engine::input().pointerDown(engine::kScriptPointer, centre);
            // The table's y runs up and pixel y down, hence the minus: "drag up" with 80 moves the
            // pointer from 520 to 440 and expects +0.8.
            engine::input().pointerMove(engine::kScriptPointer,
                                        centre + Vec2{c.value.x, -c.value.y});
        }
        for (engine::Key k : c.keys)
            engine::input().keyDown(k);
        frames(1);
        EXPECT_TRUE(near(j.axis(), c.expected, 1e-5f));
        // Checked for holds and keys too, so the knob has to show the axis whatever set it. An
        // axis of 0.5 puts it 50 units from its centre.
        const Vec3 knob = j.knob->getComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_TRUE(near(Vec2{knob.x, knob.y}, c.expected * 100, 1e-3f))
            << "the knob follows the axis";
        // Removed for good before the next row creates another joystick of the same name. `j` must
        // not be used after this.
        world.destroy(j.object());
        world.flushDestruction();
    }
}

TEST_F(JoystickTest, DragEndsWhenThePointerComesUpAndOnlyStartsInsideTheArea) {
    Joystick& j = joystick("playerjoystick");
    listen();
    // The area covers pixels 100 to 300 across and 420 to 620 down.
    engine::input().pointerDown(engine::kScriptPointer, {600, 100}); // far outside the area
    frames(1);
    EXPECT_EQ(j.axis(), (Vec2{0, 0}));
    engine::input().pointerUp(engine::kScriptPointer, {600, 100});
    // Pressed 50 pixels right of the centre, which gives 0.5 at once: the axis is measured from
    // the area's centre, not from where the finger landed.
    engine::input().pointerDown(engine::kScriptPointer, {250, 520});
    frames(2);
    EXPECT_TRUE(near(j.axis(), {0.5f, 0}, 1e-5f));
    engine::input().pointerMove(engine::kScriptPointer, {900, 520}); // dragging out keeps the stick
    frames(1);
    EXPECT_TRUE(near(j.axis(), {1, 0}, 1e-5f));
    engine::input().pointerUp(engine::kScriptPointer, {900, 520});
    frames(2);
    EXPECT_EQ(j.axis(), (Vec2{0, 0}));
    // Two frames at 0.5 and one at the rim make three moves. The press outside adds neither a move
    // nor an end.
    EXPECT_EQ(count("move"), 3);
    EXPECT_EQ(count("end"), 1);
}

// Which joystick the keys drive.
struct KeyboardCase {
    const char* label;
    // The order counts where no joystick has the preferred name.
    std::vector<const char*> joysticks; // in the order they are created
    const char* setting;                // setKeyboardJoystick
    const char* driven;                 // the one that moves, or nullptr
};

TEST_F(JoystickTest, KeysDriveThePlayerJoystickTheFirstOneOrTheChosenOne) {
    const KeyboardCase cases[] = {
        {"playerjoystick is preferred", {"LeftJoy", "playerjoystick"}, "", "playerjoystick"},
        {"else the first active one", {"LeftJoy", "RightJoy"}, "", "LeftJoy"},
        {"the setting wins", {"LeftJoy", "playerjoystick"}, "LeftJoy", "LeftJoy"},
        {"a setting naming none drives none", {"playerjoystick"}, "nothere", nullptr},
    };
    for (const KeyboardCase& c : cases) {
        SCOPED_TRACE(c.label);
        // This setting outlives the joysticks, so each row sets it, even to the empty string that
        // leaves the choice to the default order.
        engine::setKeyboardJoystick(c.setting);
        engine::input().reset();
        std::vector<Joystick*> made;
        for (const char* name : c.joysticks)
            made.push_back(&joystick(name));
        engine::input().keyDown(engine::Key::Up);
        frames(1);
        // Looks at the joysticks that should stay still as well, so a key that drove two of them
        // would fail here.
        for (Joystick* j : made) {
            // `driven` is tested first because a null pointer must not reach the name comparison.
            const bool shouldMove = c.driven && j->joystickName == c.driven;
            EXPECT_EQ(j->axis(), shouldMove ? (Vec2{0, 1}) : (Vec2{0, 0})) << j->joystickName;
        }
        // Cleared before the next row, where a leftover joystick could count as the first active
        // one.
        for (Joystick* j : made)
            world.destroy(j->object());
        world.flushDestruction();
    }
}

// A stick that names its own input axes reads them beside the keyboard's stick, never WASD.
TEST_F(JoystickTest, AStickWithItsOwnInputsReadsThemAndIsNoKeyboardStick) {
    engine::input().reset();
    // Created before the keyboard's stick on purpose: by order alone this one would be chosen.
    // Naming a single input, the vertical one, is enough to take it out of the choice.
    Joystick& altitude = joystick("RightJoy");
    altitude.verticalInput = "RightVertical";
    Joystick& slide = joystick("LeftJoy");
    slide.horizontalInput = "RightHorizontal";
    // Nothing moves this input in the test, so the stick's vertical axis stays 0.
    slide.verticalInput = "Triggers";
    Joystick& player = joystick("Other");
    // W should reach just `player`, R just `altitude`, and the gamepad's right stick just `slide`.
    engine::input().keyDown(engine::Key::W);
    engine::input().keyDown(engine::Key::R);
    engine::input().gamepadAxisMoved(engine::GamepadAxis::RightX, -1);
    frames(1);
    EXPECT_EQ(player.axis(), (Vec2{0, 1})) << "the keyboard's stick: the first without inputs";
    EXPECT_EQ(altitude.axis(), (Vec2{0, 1})) << "R climbs";
    EXPECT_EQ(slide.axis(), (Vec2{-1, 0})) << "the right stick slides";
    // R is still down and would give 1. The result is -0.5 and not the sum of 0.5, so the hold
    // replaces the input.
    ASSERT_TRUE(engine::holdJoystick(world, "RightJoy", {0, -0.5f}));
    frames(1);
    EXPECT_EQ(altitude.axis(), (Vec2{0, -0.5f})) << "a scripted hold comes first";
}

// Axis held at (0.5, -1) for 30 frames (0.5 s): each axis moves the target by
// speed x axis x time, as its property and influence say.
struct InfluenceCase {
    const char* label;
    JoystickProperty hProperty;
    JoystickAxisInfluence hAxis;
    JoystickProperty vProperty;
    JoystickAxisInfluence vAxis;
    // The target's full Euler angles in degrees, though the rows turn it about y alone.
    Vec3 startYaw;
    Vec3 expectedPosition;
    // The test compares x and y of this; z is not checked.
    Vec3 expectedEuler;
};

// The yaw of 90 degrees tells world from local movement. World translation ignores it, and -5
// along Z stays (0, 0, -5). Local translation follows it: forward now points along world +X, so -5
// ends at x = -5. For rotations the same product is in degrees, 4 x 0.5 x 0.5 = 1.
TEST_F(JoystickTest, InfluencesMoveTheTargetBySpeedTimesAxisTimesFrameTime) {
    using P = JoystickProperty;
    using A = JoystickAxisInfluence;
    // horizontal speed 4, vertical speed 10: 4 x 0.5 x 0.5 = 1; 10 x -1 x 0.5 = -5
    const InfluenceCase cases[] = {
        {"world translation",
         P::Translation,
         A::X,
         P::Translation,
         A::Z,
         {0, 90, 0},
         {1, 0, -5},
         {0, 90, 0}},
        {"local translation follows the yaw",
         P::None,
         A::X,
         P::LocalTranslation,
         A::Z,
         {0, 90, 0},
         {-5, 0, 0},
         {0, 90, 0}},
        {"vertical drives up and down",
         P::None,
         A::X,
         P::Translation,
         A::Y,
         {0, 0, 0},
         {0, -5, 0},
         {0, 0, 0}},
        {"rotation about Y",
         P::LocalRotation,
         A::Y,
         P::None,
         A::Z,
         {0, 0, 0},
         {0, 0, 0},
         {0, 1, 0}},
        {"world rotation about X",
         P::Rotation,
         A::X,
         P::None,
         A::Z,
         {0, 0, 0},
         {0, 0, 0},
         {1, 0, 0}},
        {"unknown property moves nothing",
         static_cast<P>(42),
         A::X,
         static_cast<P>(-3),
         A::Z,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const InfluenceCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new target for each row, so movement from one row does not add to the next.
        engine::SceneObject& target = object("robot");
        target.setEulerAngles(c.startYaw);
        Joystick& j = joystick("playerjoystick", &target);
        j.horizontalProperty = c.hProperty;
        j.horizontalInfluence = c.hAxis;
        j.horizontalSpeed = 4;
        j.verticalProperty = c.vProperty;
        j.verticalInfluence = c.vAxis;
        j.verticalSpeed = 10;
        // Set once; the hold lasts through the 30 frames without being repeated.
        j.hold({0.5f, -1});
        frames(30);
        EXPECT_TRUE(near(target.position(), c.expectedPosition, 1e-3f));
        const Vec3 e = target.eulerAngles();
        EXPECT_NEAR(engine::deltaAngle(c.expectedEuler.x, e.x), 0, 0.01f);
        EXPECT_NEAR(engine::deltaAngle(c.expectedEuler.y, e.y), 0, 0.01f);
        world.destroy(target);
        world.destroy(j.object());
        world.flushDestruction();
    }
}

TEST_F(JoystickTest, VerticalAxisModeSwitchesFromForwardToUpWhenFlying) {
    engine::SceneObject& robot = object("robot");
    Joystick& j = joystick("playerjoystick", &robot);
    // Switched off so that the vertical axis alone moves the robot.
    j.horizontalProperty = JoystickProperty::None;
    j.hold({0, 1});
    // Six frames are 0.1 s, so 10 x 1 x 0.1 moves it 1 along z.
    frames(6); // on the ground: forward at the default 10 per second
    EXPECT_TRUE(near(robot.position(), {0, 0, 1}, 1e-4f));

    // The hold from above goes on while the settings change, so they have to take effect on a
    // stick in use. 30 x 1 x 0.1 then adds 3 to y, and z keeps its 1.
    j.setProperty(JoystickAxis::Vertical, JoystickProperty::Translation);
    j.setAxisInfluence(JoystickAxis::Vertical, JoystickAxisInfluence::Y);
    j.setSpeed(JoystickAxis::Vertical, 30);
    frames(6);
    EXPECT_TRUE(near(robot.position(), {0, 3, 1}, 1e-4f))
        << "up at 30 per second, no further forward";

    // Back to forward, still at speed 30. With time running, these six frames would take z from 1
    // to 4; at time scale 0 the step is nothing, although the stick is held.
    j.setProperty(JoystickAxis::Vertical, JoystickProperty::LocalTranslation);
    j.setAxisInfluence(JoystickAxis::Vertical, JoystickAxisInfluence::Z);
    world.setTimeScale(0);
    frames(6);
    EXPECT_TRUE(near(robot.position(), {0, 3, 1}, 1e-4f)) << "a paused game does not move";
}

TEST_F(JoystickTest, AFaultyListenerIsLoggedAndTheOthersStillHear) {
    joystick("playerjoystick");
    engine::SceneObject& owner = object("listener");
    // Registered under the name that the logged error is expected to contain.
    engine::registry().add<Listener>("Listener", nullptr);
    auto& ownerComponent = owner.addComponent<Listener>();
    // Never bound to an object, so using it inside the handler below fails. The joystick events
    // have to catch that and log it with the owner's component name.
    engine::Ref<engine::SceneObject> unbound;
    engine::joystickEvents().subscribe(
        {&ownerComponent, [&](const JoystickMove&) { unbound->setActive(true); }, {}});
    int heardByOthers = 0;
    // Declared ahead of the subscription because the handler reads it by reference. The id is
    // filled in when subscribe() returns, before a frame can run the handler, which then removes
    // itself while the event is being delivered.
    engine::JoystickListenerId quitter = 0;
    quitter = engine::joystickEvents().subscribe(
        {nullptr, [&](const JoystickMove&) { engine::joystickEvents().unsubscribe(quitter); }, {}});
    // Subscribed after the failing and the leaving handler. Two calls in two frames show that
    // neither of them made the delivery stop or skip this one.
    engine::joystickEvents().subscribe(
        {nullptr, [&](const JoystickMove&) { ++heardByOthers; }, {}});
    engine::holdJoystick(world, "playerjoystick", {1, 0});
    frames(2);
    EXPECT_EQ(heardByOthers, 2);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Listener"), std::string::npos) << errors[0];
    // Three subscribed and one left; the failing handler stays subscribed.
    EXPECT_EQ(engine::joystickEvents().listenerCount(), 2u)
        << "the one that unsubscribed itself is gone";

    world.destroy(owner);
    world.flushDestruction();
    // The failing handler serves as the probe here: if it still ran after its owner's end, it
    // could log another error. The listener count falling from 2 to 1 shows its entry is removed
    // as well.
    const size_t errorsBefore = errors.size();
    frames(1);
    EXPECT_EQ(errors.size(), errorsBefore) << "a destroyed owner's handlers never run";
    EXPECT_EQ(engine::joystickEvents().listenerCount(), 1u);
}

} // namespace
} // namespace kitstest
