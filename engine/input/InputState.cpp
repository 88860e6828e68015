// Queuing and latching input events, and the named axes.
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns a stream of input events into a state that holds still for a frame. The feeding calls only
// append to a queue; latch() clears the last frame's edges, then applies the queued events in
// order, updating what is held, what went down or up, and the frame's pointer events. Press and
// release edges are derived from the held state, so repeated downs and stray ups give none. Named
// axes are worked out on request from the keys held and the pad's axis values.
constexpr float kStickDeadZone = 0.2f;

// Each coordinate is checked alone: (NaN, 5) becomes (0, 5).
Vec2 finite(Vec2 p) {
    return {std::isfinite(p.x) ? p.x : 0.0f, std::isfinite(p.y) ? p.y : 0.0f};
}

} // namespace

const std::vector<PointerEvent> InputState::kNoEvents;
const std::vector<HeldPointer> InputState::kNoneHeld;
const std::string InputState::kNoText;

InputState::InputState() {
    // The braces follow AxisBinding's field order, negative key before positive, so A pulls
    // towards -1 and D towards +1.
    defineAxis("Horizontal",
               {Key::A, Key::D, Key::Left, Key::Right, GamepadAxis::LeftX, true, false});
    defineAxis("Vertical", {Key::S, Key::W, Key::Down, Key::Up, GamepadAxis::LeftY, true, true});
    // The second stick's axes and the triggers, each with a pair of keys beside it.
    defineAxis("RightHorizontal",
               {Key::Z, Key::X, Key::Unknown, Key::Unknown, GamepadAxis::RightX, true, false});
    defineAxis("RightVertical",
               {Key::V, Key::R, Key::Unknown, Key::Unknown, GamepadAxis::RightY, true, true});
    // The left trigger is subtracted from the right: 0.75 against 0.25 reads 0.5, and equal pulls
    // cancel out.
    defineAxis("Triggers", {Key::G, Key::T, Key::Unknown, Key::Unknown, GamepadAxis::RightTrigger,
                            true, false, GamepadAxis::LeftTrigger, true});
}

InputState& input() {
    static InputState state;
    return state;
}

void InputState::push(const Event& event) {
    queue.push_back(event);
}

void InputState::keyDown(Key key) {
    push({EventKind::KeyDown, static_cast<uint8_t>(index(key))});
}
void InputState::keyUp(Key key) {
    push({EventKind::KeyUp, static_cast<uint8_t>(index(key))});
}
// Text bypasses the event queue, so its order relative to key events is not kept.
void InputState::textInput(std::string_view utf8) {
    queuedText.append(utf8);
}

void InputState::mouseButtonDown(MouseButton button, Vec2 position) {
    push({EventKind::MouseDown, static_cast<uint8_t>(index(button)), 0, finite(position)});
}
void InputState::mouseButtonUp(MouseButton button, Vec2 position) {
    push({EventKind::MouseUp, static_cast<uint8_t>(index(button)), 0, finite(position)});
}
void InputState::mouseMove(Vec2 position) {
    push({EventKind::MouseMove, 0, 0, finite(position)});
}

void InputState::pointerDown(PointerId id, Vec2 position) {
    push({EventKind::PointerDown, 0, id, finite(position)});
}
void InputState::pointerMove(PointerId id, Vec2 position) {
    push({EventKind::PointerMove, 0, id, finite(position)});
}
void InputState::pointerUp(PointerId id, Vec2 position) {
    push({EventKind::PointerUp, 0, id, finite(position)});
}

void InputState::gamepadButtonDown(GamepadButton button) {
    push({EventKind::PadDown, static_cast<uint8_t>(index(button))});
}
void InputState::gamepadButtonUp(GamepadButton button) {
    push({EventKind::PadUp, static_cast<uint8_t>(index(button))});
}
void InputState::gamepadAxisMoved(GamepadAxis axis, float value) {
    // The finite test comes first because clamp would let a NaN through. An infinite value becomes
    // 0, not 1, while 1.5 becomes 1.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    push({EventKind::PadAxis, static_cast<uint8_t>(index(axis)), 0, {}, v});
}

void InputState::backDown() {
    push({EventKind::BackDown});
}
void InputState::backUp() {
    push({EventKind::BackUp});
}
// The release is held over by one latch, so back reads as held for a whole frame: down in one,
// released in the next.
void InputState::tapBack() {
    push({EventKind::BackDown});
    push({EventKind::BackUpNextFrame});
}

void InputState::enterBackground() {
    push({EventKind::Background});
}

// The sources count as one button: pressing pad B while Escape is held makes no new press, and
// letting go of one makes no release.
bool InputState::anyBackSourceHeld() const {
    return scriptedBackHeld || keysHeld[index(Key::Escape)] || keysHeld[index(Key::AndroidBack)] ||
           padHeld[index(GamepadButton::B)];
}

// Withholding marks separate masks and leaves the held state alone, so events go on being tracked;
// the next latch() lifts it.
void InputState::withholdAll() {
    allWithheld = true;
    keysWithheld.set();
    padWithheld.set();
    axesWithheld.set();
}

void InputState::withhold(Key key) {
    keysWithheld[index(key)] = true;
}
void InputState::withhold(GamepadButton button) {
    padWithheld[index(button)] = true;
}
void InputState::withhold(GamepadAxis axis) {
    axesWithheld[index(axis)] = true;
}

// Meant to run once per frame, since each call wipes the edges and pointer events of the one
// before.
void InputState::latch() {
    allWithheld = false;
    keysWithheld.reset();
    padWithheld.reset();
    axesWithheld.reset();
    keysDown.reset();
    keysUp.reset();
    mouseDown.reset();
    mouseUp.reset();
    padDown.reset();
    padUp.reset();
    backDownEdge = backUpEdge = backgroundEdge = false;
    frameEvents.clear();
    // Swapping reuses both buffers. queuedText then holds the previous frame's text, which has to
    // be cleared.
    frameText.swap(queuedText);
    queuedText.clear();

    processing.swap(queue);
    for (const Event& e : processing) {
        // Edges come from the running state, so a back key pressed and let go
        // within one frame still reads as went down and released in that frame.
        const bool backBefore = anyBackSourceHeld();
        apply(e);
        const bool backAfter = anyBackSourceHeld();
        // Accumulated over the events, so a later event in the same frame cannot wipe out an edge.
        backDownEdge |= !backBefore && backAfter;
        backUpEdge |= backBefore && !backAfter;
    }
    processing.clear();
    // queue is empty here, as apply() adds only to deferred. The held-over events thus go to the
    // front of the next frame's queue, ahead of anything fed in the meantime.
    queue.swap(deferred);
    // The state after the last event: a press and release within one frame leave this false though
    // both edges are set.
    backHeldNow = anyBackSourceHeld();
}

void InputState::apply(const Event& e) {
    switch (e.kind) {
    case EventKind::KeyDown:
        if (!keysHeld[e.code]) keysDown[e.code] = true; // auto-repeat is not a new press
        keysHeld[e.code] = true;
        break;
    case EventKind::KeyUp:
        // An up for a key not held is ignored, such as the real release arriving after Background
        // has already let the key go.
        if (keysHeld[e.code]) keysUp[e.code] = true;
        keysHeld[e.code] = false;
        break;
    case EventKind::MouseDown:
        mousePos = e.position;
        if (!mouseHeld[e.code]) mouseDown[e.code] = true;
        mouseHeld[e.code] = true;
        // The left button also acts as a pointer, so a mouse drag yields the same pointer events
        // as a touch; other buttons do not.
        if (e.code == index(MouseButton::Left)) pointerDownNow(kMousePointer, e.position);
        break;
    case EventKind::MouseUp:
        mousePos = e.position;
        if (mouseHeld[e.code]) mouseUp[e.code] = true;
        mouseHeld[e.code] = false;
        if (e.code == index(MouseButton::Left)) pointerUpNow(kMousePointer, e.position);
        break;
    case EventKind::MouseMove:
        mousePos = e.position;
        pointerMoveNow(kMousePointer, e.position);
        break;
    case EventKind::PointerDown:
        pointerDownNow(e.id, e.position);
        break;
    case EventKind::PointerMove:
        pointerMoveNow(e.id, e.position);
        break;
    case EventKind::PointerUp:
        pointerUpNow(e.id, e.position);
        break;
    case EventKind::PadDown:
        if (!padHeld[e.code]) padDown[e.code] = true;
        padHeld[e.code] = true;
        break;
    case EventKind::PadUp:
        if (padHeld[e.code]) padUp[e.code] = true;
        padHeld[e.code] = false;
        break;
    case EventKind::PadAxis:
        padAxes[e.code] = e.value;
        break;
    case EventKind::BackDown:
        scriptedBackHeld = true;
        break;
    case EventKind::BackUp:
        scriptedBackHeld = false;
        break;
    case EventKind::BackUpNextFrame:
        // Queued in deferred, since applying it now would end the press in the frame it began.
        deferred.push_back({EventKind::BackUp});
        break;
    case EventKind::Background:
        backgroundEdge = true;
        // Everything held is released with its up edge, because the real releases may never
        // arrive. The OR keeps edges already set this frame, and must come before the reset that
        // empties keysHeld.
        keysUp |= keysHeld;
        keysHeld.reset();
        mouseUp |= mouseHeld;
        mouseHeld.reset();
        padUp |= padHeld;
        padHeld.reset();
        padAxes.fill(0);
        // With the keys and pad cleared as well, latch() sees no back source left and reports a
        // release if one was held.
        scriptedBackHeld = false;
        // Each call removes the entry it is given, so the loop ends, and each pointer gets an Up
        // at its last position.
        while (!held.empty())
            pointerUpNow(held.back().id, held.back().position);
        break;
    }
}

void InputState::pointerDownNow(PointerId id, Vec2 position) {
    // A second down without an up (a lost event) ends the first press where it was.
    if (std::any_of(held.begin(), held.end(), [id](const HeldPointer& h) { return h.id == id; })) {
        // This Up carries the new press's position, with the first press's downPosition. It also
        // removes the old entry, so held never has an id twice.
        pointerUpNow(id, position);
    }
    held.push_back({id, position, position});
    frameEvents.push_back({PointerPhase::Down, id, position, position});
}

void InputState::pointerMoveNow(PointerId id, Vec2 position) {
    auto it =
        std::find_if(held.begin(), held.end(), [id](const HeldPointer& h) { return h.id == id; });
    if (it == held.end()) return; // hovering is not a pointer event
    it->position = position;
    // Consecutive moves of one pointer fold into one: only where it ended matters.
    if (!frameEvents.empty() && frameEvents.back().phase == PointerPhase::Move &&
        frameEvents.back().id == id) {
        frameEvents.back().position = position;
        return;
    }
    frameEvents.push_back({PointerPhase::Move, id, position, it->downPosition});
}

void InputState::pointerUpNow(PointerId id, Vec2 position) {
    auto it =
        std::find_if(held.begin(), held.end(), [id](const HeldPointer& h) { return h.id == id; });
    if (it == held.end()) return;
    // Recorded before the erase, which would invalidate the iterator that downPosition is read
    // through.
    frameEvents.push_back({PointerPhase::Up, id, position, it->downPosition});
    held.erase(it);
}

void InputState::reset() {
    // A new InputState has only the built-in axes, so the current ones are set aside to keep added
    // and changed bindings.
    std::vector<NamedAxis> keptAxes = std::move(axes);
    *this = InputState();
    axes = std::move(keptAxes);
}

// Redefining a name replaces its binding in place, so names stay unique and axis() can stop at the
// first match.
void InputState::defineAxis(std::string_view name, const AxisBinding& binding) {
    for (NamedAxis& a : axes) {
        if (a.name == name) {
            a.binding = binding;
            return;
        }
    }
    axes.push_back({std::string(name), binding});
}

float InputState::axis(std::string_view name) const {
    for (const NamedAxis& a : axes) {
        if (a.name != name) continue;
        const AxisBinding& b = a.binding;
        // An unset key slot never counts as held.
        auto heldKey = [this](Key k) { return k != Key::Unknown && isKeyHeld(k); };
        // Two keys for one direction still give 1, and opposite directions cancel to 0.
        const float keys =
            static_cast<float>((heldKey(b.positive) || heldKey(b.altPositive) ? 1 : 0) -
                               (heldKey(b.negative) || heldKey(b.altNegative) ? 1 : 0));
        float stick = b.useStick ? gamepadAxis(b.stick) : 0.0f;
        if (b.useOpposingStick) stick -= gamepadAxis(b.opposingStick);
        if (b.invertStick) stick = -stick;
        // Tested after the subtraction, so triggers at 0.5 and 0.4 read as 0. Values outside the
        // zone are not rescaled: 0.3 stays 0.3.
        if (std::fabs(stick) < kStickDeadZone) stick = 0;
        // The stronger source wins and a tie goes to the keys: D with the stick at -0.5 gives 1,
        // and with the stick at -1 still 1.
        return std::fabs(stick) > std::fabs(keys) ? stick : keys;
    }
    // An unknown name is logged once and then remembered, so a query repeated every frame does not
    // flood the log.
    if (std::find(reportedUnknownAxes.begin(), reportedUnknownAxes.end(), name) ==
        reportedUnknownAxes.end()) {
        reportedUnknownAxes.emplace_back(name);
        logError(cat("input: no axis named \"", name, "\""));
    }
    return 0;
}

} // namespace engine
