// The input state of a frame: what the platform (or a scenario) fed since the last frame,
// latched once per frame so that "went down" and "released" hold for exactly one frame.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/AxisBinding.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"

namespace engine {

class InputState {
  public:
    InputState();

    // --- Feeding: queued, and seen by the queries from the next latch() on ---------
    void keyDown(Key key);
    void keyUp(Key key);
    // Typed text, UTF-8; kept byte for byte.
    void textInput(std::string_view utf8);
    // The left button also drives the pointer kMousePointer.
    void mouseButtonDown(MouseButton button, Vec2 position);
    void mouseButtonUp(MouseButton button, Vec2 position);
    void mouseMove(Vec2 position);
    // Fingers (by the platform's id) and scripted pointers (kScriptPointer).
    void pointerDown(PointerId id, Vec2 position);
    void pointerMove(PointerId id, Vec2 position);
    void pointerUp(PointerId id, Vec2 position);
    void gamepadButtonDown(GamepadButton button);
    void gamepadButtonUp(GamepadButton button);
    // Clamped to -1..1; NaN reads as 0.
    void gamepadAxisMoved(GamepadAxis axis, float value);
    // The back action from a source that is not a key (a scenario, a system gesture).
    void backDown();
    void backUp();
    // The back key goes down in the next frame and up in the frame after.
    void tapBack();
    // The app went to the background: everything held is let go (no finger or key stays down
    // through it) and wentToBackground() holds for the next frame.
    void enterBackground();

    // Applies everything queued; the frame's edges are those events. Once per frame.
    // It also ends the withholding below.
    void latch();
    // Forgets every state, edge and queued event (a fresh application state).
    void reset();

    // --- Withholding: what sits on top of the game (a full-screen ad, a dialog's keys)
    // reads the frame first, then takes it away from everything that reads after it,
    // until the next latch(). What is fed meanwhile keeps being tracked, so a key held
    // through an ad reads held again after it, but never as a new press.
    // Everything: keys, mouse, pad, pointers, the back key and typed text read as idle.
    void withholdAll();
    // One key, pad button or pad axis reads as idle (not held, no edges, the axis at 0).
    void withhold(Key key);
    void withhold(GamepadButton button);
    void withhold(GamepadAxis axis);
    bool isWithholdingAll() const { return allWithheld; }

    // --- Queries, about the latched frame ----------------------------------------
    bool isKeyHeld(Key key) const { return keysHeld[index(key)] && !keysWithheld[index(key)]; }
    bool keyWentDown(Key key) const { return keysDown[index(key)] && !keysWithheld[index(key)]; }
    bool keyReleased(Key key) const { return keysUp[index(key)] && !keysWithheld[index(key)]; }

    bool isMouseHeld(MouseButton b) const { return mouseHeld[index(b)] && !allWithheld; }
    bool mouseWentDown(MouseButton b) const { return mouseDown[index(b)] && !allWithheld; }
    bool mouseReleased(MouseButton b) const { return mouseUp[index(b)] && !allWithheld; }
    Vec2 mousePosition() const { return mousePos; }

    bool isGamepadHeld(GamepadButton b) const {
        return padHeld[index(b)] && !padWithheld[index(b)];
    }
    bool gamepadWentDown(GamepadButton b) const {
        return padDown[index(b)] && !padWithheld[index(b)];
    }
    bool gamepadReleased(GamepadButton b) const {
        return padUp[index(b)] && !padWithheld[index(b)];
    }
    float gamepadAxis(GamepadAxis axis) const {
        return axesWithheld[index(axis)] ? 0.0f : padAxes[index(axis)];
    }

    // The back key: Escape, the phone's back key, a gamepad's B, or backDown().
    bool isBackHeld() const { return backHeldNow && !allWithheld; }
    bool backWentDown() const { return backDownEdge && !allWithheld; }
    bool backReleased() const { return backUpEdge && !allWithheld; }
    // The first frame after the app was in the background: a mission pauses itself.
    bool wentToBackground() const { return backgroundEdge; }

    // This frame's pointer events in the order they happened.
    const std::vector<PointerEvent>& pointerEvents() const {
        return allWithheld ? kNoEvents : frameEvents;
    }
    // Pointers held down after this frame's events.
    const std::vector<HeldPointer>& heldPointers() const { return allWithheld ? kNoneHeld : held; }
    // The text typed this frame.
    const std::string& typedText() const { return allWithheld ? kNoText : frameText; }

    // A named axis in -1..1: keys give -1, 0 or 1, the stick counts beyond a small
    // dead zone, and the larger of the two wins. An unknown name reads 0 (logged once).
    float axis(std::string_view name) const;
    // Adds or replaces a named axis. These exist from the start: "Horizontal" (A D, Left Right,
    // the left stick), "Vertical" (S W, Down Up, the left stick), "RightHorizontal" (Z X, the
    // right stick), "RightVertical" (V R, the right stick) and "Triggers" (G T, the left
    // trigger against the right one).
    void defineAxis(std::string_view name, const AxisBinding& binding);

    // Whether a gamepad is plugged in, as the platform reports it (a scenario may say so too).
    void setGamepadConnected(bool isConnected) { isPadConnected = isConnected; }
    bool isGamepadConnected() const { return isPadConnected; }

  private:
    enum class EventKind : uint8_t {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        PointerDown,
        PointerMove,
        PointerUp,
        PadDown,
        PadUp,
        PadAxis,
        BackDown,
        BackUp,
        BackUpNextFrame,
        Background
    };
    struct Event {
        Event(EventKind kind, uint8_t code = 0, PointerId id = 0, Vec2 position = {},
              float value = 0)
            : kind(kind), code(code), id(id), position(position), value(value) {}
        EventKind kind;
        uint8_t code;
        PointerId id;
        Vec2 position;
        float value;
    };
    template <typename E> static size_t index(E e) {
        const size_t i = static_cast<size_t>(e);
        return i < static_cast<size_t>(E::Count) ? i : 0;
    }
    void push(const Event& event);
    void apply(const Event& event);
    void pointerDownNow(PointerId id, Vec2 position);
    void pointerMoveNow(PointerId id, Vec2 position);
    void pointerUpNow(PointerId id, Vec2 position);
    bool anyBackSourceHeld() const;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    static constexpr size_t kMouse = static_cast<size_t>(MouseButton::Count);
    static constexpr size_t kPad = static_cast<size_t>(GamepadButton::Count);
    static constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::Count);

    std::vector<Event> queue;
    std::vector<Event> processing;
    std::vector<Event> deferred; // events for the frame after the next
    std::string queuedText;

    std::bitset<kKeys> keysHeld, keysDown, keysUp, keysWithheld;
    std::bitset<kMouse> mouseHeld, mouseDown, mouseUp;
    std::bitset<kPad> padHeld, padDown, padUp, padWithheld;
    std::array<float, kAxes> padAxes{};
    std::bitset<kAxes> axesWithheld;
    bool allWithheld = false;
    static const std::vector<PointerEvent> kNoEvents;
    static const std::vector<HeldPointer> kNoneHeld;
    static const std::string kNoText;
    Vec2 mousePos;
    bool scriptedBackHeld = false;
    bool isPadConnected = false;
    bool backHeldNow = false, backDownEdge = false, backUpEdge = false;
    bool backgroundEdge = false;

    std::vector<PointerEvent> frameEvents;
    std::vector<HeldPointer> held;
    std::string frameText;

    struct NamedAxis {
        std::string name;
        AxisBinding binding;
    };
    std::vector<NamedAxis> axes;
    mutable std::vector<std::string> reportedUnknownAxes;
};

// The process-wide input state that game code reads.
InputState& input();

} // namespace engine
