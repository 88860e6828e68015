// Input edges over frames, the back key from every source, pointers, named axes and the frame's
// latch.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Bundles the three readings of a button, in the order held, went down, released, so that one
// comparison checks them together. For example {true, false, false} is a button held since an
// earlier frame.
struct Edges {
    bool held, wentDown, released;
    friend bool operator==(const Edges&, const Edges&) = default;
    // GoogleTest finds this operator through the type and prints the readings by name when a
    // comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Edges& e) {
        return out << "{held " << e.held << ", down " << e.wentDown << ", released " << e.released
                   << "}";
    }
};

Edges keyEdges(const InputState& in, Key k) {
    return {in.isKeyHeld(k), in.keyWentDown(k), in.keyReleased(k)};
}
Edges backEdges(const InputState& in) {
    return {in.isBackHeld(), in.backWentDown(), in.backReleased()};
}

} // namespace

// Each row feeds one entry per frame and latches after it. The frames and expected lists must have
// the same length, since one index walks both.
TEST(InputStateTest, KeyEdgesHoldForExactlyOneFrame) {
    enum Feed { None, Down, Up, DownUp };
    struct Row {
        const char* what;
        std::vector<Feed> frames;
        std::vector<Edges> expected;
    };
    // A press and release within one frame shows both edges although the key is never seen as
    // held, so a quick tap is not lost.
    const Row rows[] = {
        {"down, held, up, idle",
         {Down, None, Up, None},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"down and up within one frame",
         {DownUp, None},
         {{false, true, true}, {false, false, false}}},
        {"auto-repeat is no second press",
         {Down, Down, Up},
         {{true, true, false}, {true, false, false}, {false, false, true}}},
        {"an up without a down is nothing", {Up}, {{false, false, false}}},
    };
    for (const Row& row : rows) {
        InputState in;
        for (size_t f = 0; f < row.frames.size(); ++f) {
            // Down is fed before up. The other way round, DownUp would be an up without a down,
            // followed by a key that stays held.
            if (row.frames[f] == Down || row.frames[f] == DownUp) in.keyDown(Key::Space);
            if (row.frames[f] == Up || row.frames[f] == DownUp) in.keyUp(Key::Space);
            // Feeding must not change what is read until latch(): the readings are still those of
            // the previous frame, or idle before the first one.
            EXPECT_EQ(keyEdges(in, Key::Space), (f == 0 ? Edges{} : row.expected[f - 1]))
                << "fed, not latched yet";
            in.latch();
            EXPECT_EQ(keyEdges(in, Key::Space), row.expected[f]) << row.what << ", frame " << f;
        }
    }
}

TEST(InputStateTest, TheBackKeyComesFromEverySourceWithItsEdges) {
    struct Row {
        const char* what;
        // Lambdas without captures convert to these plain function pointers, so each row can carry
        // its own way to press and let go.
        void (*press)(InputState&);
        void (*letGo)(InputState&);
    };
    const Row rows[] = {
        {"Escape", [](InputState& in) { in.keyDown(Key::Escape); },
         [](InputState& in) { in.keyUp(Key::Escape); }},
        {"phone back key", [](InputState& in) { in.keyDown(Key::AndroidBack); },
         [](InputState& in) { in.keyUp(Key::AndroidBack); }},
        {"gamepad B", [](InputState& in) { in.gamepadButtonDown(GamepadButton::B); },
         [](InputState& in) { in.gamepadButtonUp(GamepadButton::B); }},
        {"scripted", [](InputState& in) { in.backDown(); }, [](InputState& in) { in.backUp(); }},
    };
    // Each source goes through four latches: pressed, held, released, idle. The second and fourth
    // feed nothing, which shows that the edges clear by themselves.
    for (const Row& row : rows) {
        InputState in;
        row.press(in);
        in.latch();
        EXPECT_EQ(backEdges(in), (Edges{true, true, false})) << row.what;
        in.latch();
        EXPECT_EQ(backEdges(in), (Edges{true, false, false})) << row.what;
        row.letGo(in);
        in.latch();
        EXPECT_EQ(backEdges(in), (Edges{false, false, true})) << row.what;
        in.latch();
        EXPECT_EQ(backEdges(in), (Edges{false, false, false})) << row.what;
    }
}

TEST(InputStateTest, ATappedBackKeyGoesDownInOneFrameAndUpInTheNext) {
    InputState in;
    // One call covers two frames: the release is kept for the second latch, without a backUp(). A
    // down and up fed together would instead give both edges in one frame.
    in.tapBack();
    in.latch();
    EXPECT_EQ(backEdges(in), (Edges{true, true, false}));
    in.latch();
    EXPECT_EQ(backEdges(in), (Edges{false, false, true}));
    in.latch();
    EXPECT_EQ(backEdges(in), (Edges{false, false, false}));
}

TEST(InputStateTest, OverlappingBackSourcesMakeOnePressAndOneRelease) {
    InputState in;
    in.keyDown(Key::Escape);
    in.latch();
    // The sources are combined before edges are taken. A second source joining a held back key
    // gives no new press, and the first one leaving gives no release while the other still holds.
    in.gamepadButtonDown(GamepadButton::B);
    in.latch();
    EXPECT_EQ(backEdges(in), (Edges{true, false, false})) << "already held";
    in.keyUp(Key::Escape);
    in.latch();
    EXPECT_EQ(backEdges(in), (Edges{true, false, false})) << "B still holds it";
    // The frame starts held and ends not held, so comparing only its two ends would miss the press
    // in between. The edges have to be recorded as the events arrive: B lets go, Escape goes down,
    // Escape goes up.
    in.gamepadButtonUp(GamepadButton::B);
    in.keyDown(Key::Escape);
    in.keyUp(Key::Escape);
    in.latch();
    EXPECT_EQ(backEdges(in), (Edges{false, true, true})) << "let go, pressed and let go again";
}

TEST(InputStateTest, PointersReportDownMoveAndUpWithWhereTheyStarted) {
    InputState in;
    in.mouseMove({5, 5}); // hovering: no pointer event
    in.mouseButtonDown(MouseButton::Left, {10, 20});
    in.pointerDown(7, {500, 400}); // a finger at the same time
    in.latch();
    // Two events, not three: the hover left none. They come in the order they were fed, the mouse
    // first.
    ASSERT_EQ(in.pointerEvents().size(), 2u);
    EXPECT_EQ(in.pointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(in.pointerEvents()[0].id, kMousePointer);
    EXPECT_EQ(in.pointerEvents()[1].id, 7);
    EXPECT_EQ(in.heldPointers().size(), 2u);
    EXPECT_TRUE(in.mouseWentDown(MouseButton::Left));

    in.mouseMove({11, 21});
    in.mouseMove({12, 22}); // folded into one move
    in.mouseButtonUp(MouseButton::Left, {13, 23});
    // The stray up is dropped, so the frame holds only the mouse's move and up.
    in.pointerUp(8, {0, 0}); // a finger that never went down
    in.latch();
    ASSERT_EQ(in.pointerEvents().size(), 2u);
    EXPECT_EQ(in.pointerEvents()[0].phase, PointerPhase::Move);
    // Of the folded moves the last position is kept. The up has its own position, (13, 23), and is
    // not merged into the move.
    EXPECT_EQ(in.pointerEvents()[0].position, (Vec2{12, 22}));
    const PointerEvent& up = in.pointerEvents()[1];
    EXPECT_EQ(up.phase, PointerPhase::Up);
    EXPECT_EQ(up.position, (Vec2{13, 23}));
    // The press position travels with the pointer up to its last event, so a drag can be measured
    // from the up alone: here from (10, 20) to (13, 23).
    EXPECT_EQ(up.downPosition, (Vec2{10, 20}));
    EXPECT_EQ(in.mousePosition(), (Vec2{13, 23}));
    // Finger 7 had no event in this frame but is still held, so pointers have to be tracked apart
    // from the frame's events.
    ASSERT_EQ(in.heldPointers().size(), 1u);
    EXPECT_EQ(in.heldPointers()[0].id, 7);

    in.mouseButtonDown(MouseButton::Right, {1, 1});
    in.pointerDown(7, {600, 400}); // a second down of a held finger ends the first press
    in.latch();
    EXPECT_TRUE(in.isMouseHeld(MouseButton::Right));
    ASSERT_EQ(in.pointerEvents().size(), 2u) << "the right button is no pointer";
    // The new press of finger 7 is preceded by an up for the old one, which keeps downs and ups
    // paired for whoever reads the events.
    EXPECT_EQ(in.pointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_EQ(in.pointerEvents()[1].phase, PointerPhase::Down);

    in.latch();
    EXPECT_TRUE(in.pointerEvents().empty()) << "events last one frame";
}

// Going to the background lets go of everything held, so no stick, key or button stays down
// through it, and says so for the one frame after.
TEST(InputStateTest, TheBackgroundLetsGoOfEverythingHeld) {
    InputState in;
    // One input of each kind is held: key, finger, pad button, stick and scripted back. None of
    // them gets an up or a move back to 0 later in the test.
    in.keyDown(Key::W);
    in.pointerDown(3, {100, 600});
    in.gamepadButtonDown(GamepadButton::A);
    in.gamepadAxisMoved(GamepadAxis::LeftX, 0.8f);
    in.backDown();
    in.latch();
    EXPECT_FALSE(in.wentToBackground());

    // Like other input, going to the background shows only after the next latch.
    in.enterBackground();
    in.latch();
    EXPECT_TRUE(in.wentToBackground());
    EXPECT_FALSE(in.isKeyHeld(Key::W));
    // The forced release reports an edge like a normal one, so code that waits for a key to come
    // up is not left hanging.
    EXPECT_TRUE(in.keyReleased(Key::W));
    EXPECT_FALSE(in.isGamepadHeld(GamepadButton::A));
    EXPECT_EQ(in.gamepadAxis(GamepadAxis::LeftX), 0.0f);
    EXPECT_FALSE(in.isBackHeld());
    EXPECT_TRUE(in.heldPointers().empty());
    ASSERT_EQ(in.pointerEvents().size(), 1u);
    EXPECT_EQ(in.pointerEvents()[0].phase, PointerPhase::Up);
    // No position is passed in for the forced up, so it uses the finger's last known one.
    EXPECT_EQ(in.pointerEvents()[0].position, (Vec2{100, 600}));

    in.latch();
    EXPECT_FALSE(in.wentToBackground()) << "for one frame only";
}

TEST(InputStateTest, NamedAxesCombineKeysAndTheStick) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        float leftX, leftY;
        float horizontal, vertical;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The columns are keys, raw stick x and y, then the expected axes. Vertical has the stick's
    // sign flipped: 0.8 reads as -0.8, and -3 is flipped and clamped to 1. Key A with the stick at
    // 0.5 gives -1 and not the sum of -0.5, so the stronger input wins. Outside the dead zone a
    // value is passed on unchanged: 0.5 stays 0.5.
    const Row rows[] = {
        {"nothing", {}, 0, 0, 0, 0},
        {"D and W", {Key::D, Key::W}, 0, 0, 1, 1},
        {"arrows left and down", {Key::Left, Key::Down}, 0, 0, -1, -1},
        {"both directions cancel", {Key::A, Key::D}, 0, 0, 0, 0},
        {"stick, y pointing down is negative", {}, 0.5f, 0.8f, 0.5f, -0.8f},
        {"inside the dead zone", {}, 0.1f, -0.15f, 0, 0},
        {"beyond 1 is clamped", {}, 3, -3, 1, 1},
        {"NaN reads as 0", {}, nan, nan, 0, 0},
        {"full key beats half stick", {Key::A}, 0.5f, 0, -1, 0},
    };
    for (const Row& row : rows) {
        InputState in;
        for (Key k : row.keys)
            in.keyDown(k);
        // The stick values are fed in every row, even as 0, so keys and stick always go through
        // the same combination.
        in.gamepadAxisMoved(GamepadAxis::LeftX, row.leftX);
        in.gamepadAxisMoved(GamepadAxis::LeftY, row.leftY);
        in.latch();
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), row.horizontal) << row.what;
        EXPECT_FLOAT_EQ(in.axis("Vertical"), row.vertical) << row.what;
    }
}

// The flight sticks' axes: the right stick beside its keys, and the triggers one against the other.
TEST(InputStateTest, TheRightStickAndTheTriggersHaveAxesWithKeys) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::pair<GamepadAxis, float>> pad;
        float rightHorizontal, rightVertical, triggers;
    };
    // The triggers share one axis, right minus left: 0.9 on the right gives 0.9, 0.5 on the left
    // gives -0.5, and 0.8 on both gives 0. The last row guards against the left stick leaking into
    // the right one's axes.
    const Row rows[] = {
        {"nothing", {}, {}, 0, 0, 0},
        {"X, R and T", {Key::X, Key::R, Key::T}, {}, 1, 1, 1},
        {"Z, V and G", {Key::Z, Key::V, Key::G}, {}, -1, -1, -1},
        {"the right stick, y pointing down is negative",
         {},
         {{GamepadAxis::RightX, -0.6f}, {GamepadAxis::RightY, 0.7f}},
         -0.6f,
         -0.7f,
         0},
        {"the right trigger", {}, {{GamepadAxis::RightTrigger, 0.9f}}, 0, 0, 0.9f},
        {"the left trigger", {}, {{GamepadAxis::LeftTrigger, 0.5f}}, 0, 0, -0.5f},
        {"both triggers cancel",
         {},
         {{GamepadAxis::LeftTrigger, 0.8f}, {GamepadAxis::RightTrigger, 0.8f}},
         0,
         0,
         0},
        {"the left stick is not the right one", {}, {{GamepadAxis::LeftX, 1}}, 0, 0, 0},
    };
    for (const Row& row : rows) {
        InputState in;
        for (Key k : row.keys)
            in.keyDown(k);
        // Only the pad axes a row names are fed. The others must read as 0 from the start.
        for (const auto& [axis, value] : row.pad)
            in.gamepadAxisMoved(axis, value);
        in.latch();
        EXPECT_FLOAT_EQ(in.axis("RightHorizontal"), row.rightHorizontal) << row.what;
        EXPECT_FLOAT_EQ(in.axis("RightVertical"), row.rightVertical) << row.what;
        EXPECT_FLOAT_EQ(in.axis("Triggers"), row.triggers) << row.what;
    }
}

TEST(InputStateTest, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
    std::vector<std::string> errors;
    // The sink keeps a reference to errors, so it has to be removed before that list goes out of
    // scope. The checks are EXPECTs, which do not leave the test early, so the removal at the end
    // is reached.
    const int sink = addLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    InputState in;
    EXPECT_EQ(in.axis("Throttle"), 0);
    EXPECT_EQ(in.axis("Throttle"), 0);
    EXPECT_EQ(errors.size(), 1u);
    // Defining the axis makes the same name valid. The second key given is the positive one, so W
    // reads 1.
    in.defineAxis("Throttle", {Key::S, Key::W});
    in.keyDown(Key::W);
    in.latch();
    EXPECT_EQ(in.axis("Throttle"), 1);
    removeLogSink(sink);
}

TEST(InputStateTest, TheInputSystemLatchesOncePerWorldFrame) {
    InputState in;
    InputSystem system(in);
    // Declared after the system and the input state, the world is destroyed before both of them.
    World world;
    world.addSystem(system);
    in.keyDown(Key::Enter);
    in.textInput("caf\xC3\xA9");
    // The test does not call latch() itself here: the step does it through the system. If it
    // latched twice in one step, the press edge would already be gone when it is read.
    world.step(1.0f / 60);
    EXPECT_TRUE(in.keyWentDown(Key::Enter));
    // The text comes through byte for byte, including the two-byte UTF-8 letter at its end.
    EXPECT_EQ(in.typedText(), "caf\xC3\xA9");
    world.step(1.0f / 60);
    EXPECT_FALSE(in.keyWentDown(Key::Enter));
    EXPECT_TRUE(in.isKeyHeld(Key::Enter));
    // Typed text lasts one frame like an edge, while the held key carries on.
    EXPECT_TRUE(in.typedText().empty());

    in.defineAxis("Throttle", {Key::S, Key::W});
    // A reset lets go of keys at once, without waiting for a latch.
    in.reset();
    EXPECT_FALSE(in.isKeyHeld(Key::Enter));
    in.keyDown(Key::W);
    in.latch();
    EXPECT_FLOAT_EQ(in.axis("Throttle"), 1) << "axes defined by the game survive a reset";
}

// What sits on top of the game reads the frame, then takes it away until the next latch; a key
// held through reads held again afterwards, never as a new press.
TEST(InputStateTest, WithheldInputReadsIdleUntilTheNextLatch) {
    InputState in;
    in.keyDown(Key::W);
    in.keyDown(Key::Enter);
    in.gamepadButtonDown(GamepadButton::A);
    in.gamepadAxisMoved(GamepadAxis::LeftX, 1);
    in.pointerDown(kScriptPointer, {10, 10});
    in.keyDown(Key::Escape);
    in.latch();
    // Stops the test if the input did not arrive. The idle readings below would otherwise pass
    // without anything having been withheld.
    ASSERT_TRUE(in.keyWentDown(Key::Enter) && in.backWentDown() &&
                in.gamepadWentDown(GamepadButton::A));

    // Key, pad button and axis are each withheld separately. Escape and the pointer are left
    // alone, so the back key and the pointer event must still be readable in this frame.
    in.withhold(Key::Enter);
    in.withhold(GamepadButton::A);
    in.withhold(GamepadAxis::LeftX);
    EXPECT_EQ(keyEdges(in, Key::Enter), (Edges{false, false, false}));
    EXPECT_FALSE(in.gamepadWentDown(GamepadButton::A));
    EXPECT_EQ(in.axis("Horizontal"), 0) << "the stick withheld, no key of the axis held";
    EXPECT_EQ(keyEdges(in, Key::W), (Edges{true, true, false})) << "other keys stay";
    EXPECT_TRUE(in.backWentDown());
    EXPECT_EQ(in.pointerEvents().size(), 1u);

    // This covers back and the pointers too, both the frame's events and the list of held ones.
    in.withholdAll();
    EXPECT_EQ(keyEdges(in, Key::W), (Edges{false, false, false}));
    EXPECT_EQ(backEdges(in), (Edges{false, false, false}));
    EXPECT_TRUE(in.pointerEvents().empty());
    EXPECT_TRUE(in.heldPointers().empty());

    // Nothing new is fed before this latch, so the readings that return come from state that
    // withholding hid but did not erase. Whoever wants to keep input away for longer has to
    // withhold it again after each latch.
    in.latch();
    EXPECT_EQ(keyEdges(in, Key::W), (Edges{true, false, false}))
        << "held through, not pressed anew";
    EXPECT_EQ(in.axis("Horizontal"), 1);
    EXPECT_EQ(in.heldPointers().size(), 1u);
    EXPECT_TRUE(in.isBackHeld());
    EXPECT_FALSE(in.backWentDown());
}
