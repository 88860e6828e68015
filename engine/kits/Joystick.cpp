// Joystick: reading the axis from holds, drags and keys; moving the target; raising the events.
#include "engine/kits/Joystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kits/JoystickEvents.h"
#include "engine/math/Scalar.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Enabled joysticks in the order they were enabled: the scenario runner and the
// keyboard look joysticks up by name, and a scene has a handful.
std::vector<Joystick*>& enabledJoysticks() {
    static std::vector<Joystick*> list;
    return list;
}

// Empty means that no name was chosen, and keyboardJoystick() then picks by its own rules.
std::string& keyboardJoystickName() {
    static std::string name;
    return name;
}

bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Shortens a push beyond length 1 without turning it: (1, 1) becomes about (0.71, 0.71), while
// (0.3, 0.4) stays as it is. Diagonals are thus no faster than straight pushes.
Vec2 clampToCircle(Vec2 v) {
    const float len = length(v);
    return len > 1 ? v / len : v;
}

Vec3 unitAxis(JoystickAxisInfluence influence) {
    switch (influence) {
    case JoystickAxisInfluence::X:
        return Vec3::right();
    case JoystickAxisInfluence::Y:
        return Vec3::up();
    case JoystickAxisInfluence::Z:
        return Vec3::forward();
    }
    // An unknown integer from a scene file ends here and gives a move of no length.
    return Vec3::zero();
}

// Keeps a NaN or infinite setting from reaching the target's position or the knob's.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

float Joystick::speed(JoystickAxis which) const {
    return which == JoystickAxis::Horizontal ? horizontalSpeed : verticalSpeed;
}
void Joystick::setSpeed(JoystickAxis which, float unitsPerSecond) {
    (which == JoystickAxis::Horizontal ? horizontalSpeed : verticalSpeed) = unitsPerSecond;
}
JoystickProperty Joystick::property(JoystickAxis which) const {
    return which == JoystickAxis::Horizontal ? horizontalProperty : verticalProperty;
}
void Joystick::setProperty(JoystickAxis which, JoystickProperty value) {
    (which == JoystickAxis::Horizontal ? horizontalProperty : verticalProperty) = value;
}
JoystickAxisInfluence Joystick::axisInfluence(JoystickAxis which) const {
    return which == JoystickAxis::Horizontal ? horizontalInfluence : verticalInfluence;
}
void Joystick::setAxisInfluence(JoystickAxis which, JoystickAxisInfluence influence) {
    (which == JoystickAxis::Horizontal ? horizontalInfluence : verticalInfluence) = influence;
}

// A value that is not finite becomes a hold at (0, 0), which still shuts out fingers and keys
// until release(). Each axis is clamped alone, so (1, 1) stays (1, 1).
void Joystick::hold(Vec2 axisValue) {
    if (!isFinite(axisValue)) axisValue = {};
    scripted = {clamp(axisValue.x, -1, 1), clamp(axisValue.y, -1, 1)};
    isScripted = true;
}

// Leaves the current axis alone: the next update reads the remaining sources, and raises the
// move-end if none of them pushes. A finger that kept dragging under the hold takes over at once.
void Joystick::release() {
    isScripted = false;
}

// The order in this list settles which joystick a lookup finds when several match. onDisable()
// takes the pointer out again.
void Joystick::onEnable() {
    enabledJoysticks().push_back(this);
}

void Joystick::onDisable() {
    std::erase(enabledJoysticks(), this);
    // A control that disappears loses its finger; listeners must not be left
    // believing the stick is still pushed.
    isScripted = false;
    isDragging = false;
    // Only a stick that was moving owes its listeners a move-end. The state is cleared before the
    // event, so a handler that asks for axis() already reads (0, 0).
    if (wasMoving) {
        current = {};
        wasMoving = false;
        placeKnob();
        joystickEvents().raiseMoveEnd(world(), {joystickName, {}});
    }
}

// Picks one source for the frame, applies the dead zone, places the knob, moves the target and
// then tells the listeners, who thus see the target already moved.
void Joystick::onUpdate() {
    Vec2 raw;
    const Vec2 drag = readDrag(); // always read, so a drag's up is seen even under a hold
    if (isScripted)
        raw = scripted;
    else if (isDragging)
        raw = drag;
    else if (hasOwnInputs())
        raw = readOwnInputs();
    else if (keyboardJoystick(world()) == this)
        raw = readKeys();

    // The dead zone cuts off without rescaling: at 0.1, a push of (0.05, 0.05) has length 0.07 and
    // reads as zero, while (0.2, 0) stays 0.2.
    const float zone = clamp(finiteOr(deadZone, 0), 0, 1);
    if (!isFinite(raw) || length(raw) < zone) raw = {};
    current = raw;
    placeKnob();

    if (isMoving()) {
        // At 90 degrees per second, a half push and a frame of 0.02 seconds turn the target by 0.9
        // degrees. Horizontal goes first, so with the default settings the step forward follows
        // the new heading.
        const float dt = time().deltaTime;
        applyInfluence(horizontalProperty, horizontalInfluence,
                       finiteOr(horizontalSpeed, 0) * current.x * dt);
        applyInfluence(verticalProperty, verticalInfluence,
                       finiteOr(verticalSpeed, 0) * current.y * dt);
        // Set before the event, so a handler that disables this joystick still makes onDisable()
        // send the move-end.
        wasMoving = true;
        joystickEvents().raiseMove(world(), {joystickName, current});
    } else if (wasMoving) {
        // Cleared before the event, so that disabling the joystick in a handler does not raise a
        // second move-end.
        wasMoving = false;
        joystickEvents().raiseMoveEnd(world(), {joystickName, {}});
    }
}

// Follows one pointer from its press inside the area until it comes up or is no longer held, and
// returns its offset from the centre as an axis.
Vec2 Joystick::readDrag() {
    if (!object().getComponent<RectTransform>()) return {};
    const Vec2 screen = overlay().screenSize();
    const Rect area = resolveScreenRect(object(), screen);
    for (const PointerEvent& e : input().pointerEvents()) {
        // Events are taken in order, so a press and release within one frame leave no drag. While
        // one pointer drags, the others are ignored.
        if (!isDragging) {
            // Only the press must be inside the area; the drag may wander out of it and still push
            // the stick.
            if (e.phase == PointerPhase::Down && area.contains(e.position)) {
                isDragging = true;
                dragPointer = e.id;
                dragPosition = e.position;
            }
        } else if (e.id == dragPointer) {
            if (e.phase == PointerPhase::Up)
                isDragging = false;
            else
                dragPosition = e.position;
        }
    }
    // A finger that is no longer held without having come up was taken away (an ad came up):
    // the stick lets go.
    const std::vector<HeldPointer>& held = input().heldPointers();
    if (isDragging && std::none_of(held.begin(), held.end(),
                                   [this](const HeldPointer& h) { return h.id == dragPointer; }))
        isDragging = false;
    if (!isDragging) return {};
    // Pixels for a full push: half the smaller side, or knobRange converted from canvas units.
    float radius = std::min(area.width, area.height) * 0.5f;
    if (finiteOr(knobRange, 0) > 0) radius = knobRange * layoutScale(object(), screen);
    // Written as a negation so that NaN is turned away along with zero, before the division.
    if (!(radius > 0)) return {};
    // With the centre at (100, 100), a radius of 50 and the finger at (130, 60), the offset (30,
    // -40) gives the axis (0.6, 0.8).
    const Vec2 offset = dragPosition - area.center();
    return clampToCircle({offset.x / radius, -offset.y / radius}); // screen y grows downwards
}

Vec2 Joystick::readKeys() const {
    // The named axes already merge WASD, the arrows and the left stick (up positive).
    return clampToCircle({input().axis("Horizontal"), input().axis("Vertical")});
}

// A stick that names only one input reads 0 on the other axis; it does not fall back to the keys
// for it.
Vec2 Joystick::readOwnInputs() const {
    const float x = horizontalInput.empty() ? 0.0f : input().axis(horizontalInput);
    const float y = verticalInput.empty() ? 0.0f : input().axis(verticalInput);
    return clampToCircle({x, y});
}

// `amount` is this frame's share, in units for the translations and degrees for the rotations. The
// flag passed to translate() and rotate() selects world axes when true and the target's own when
// false.
void Joystick::applyInfluence(JoystickProperty prop, JoystickAxisInfluence influence,
                              float amount) {
    if (amount == 0 || prop == JoystickProperty::None) return;
    SceneObject* target = moveTarget.get();
    if (!target) return;
    const Vec3 along = unitAxis(influence) * amount;
    // A walker goes through its controller, so that what is solid stops it.
    auto* walker = target->getComponent<CharacterController>();
    // A disabled controller counts as none, so the target is then moved directly.
    if (walker && !walker->isEnabled()) walker = nullptr;
    switch (prop) {
    case JoystickProperty::Translation:
        if (walker)
            walker->move(along);
        else
            target->translate(along, true);
        break;
    case JoystickProperty::LocalTranslation:
        if (walker)
            walker->move(target->transformDirection(along));
        else
            target->translate(along, false);
        break;
    case JoystickProperty::Rotation:
        target->rotate(along, true);
        break;
    case JoystickProperty::LocalRotation:
        target->rotate(along, false);
        break;
    case JoystickProperty::None:
        break;
    }
}

// Works in canvas units, whereas readDrag() works in pixels; both must use the same reach for the
// knob to stay under the finger.
void Joystick::placeKnob() {
    SceneObject* knobObject = knob.get();
    if (!knobObject) return;
    auto* knobRect = knobObject->getComponent<RectTransform>();
    if (!knobRect) return;
    float range = finiteOr(knobRange, 0);
    if (range <= 0 && object().getComponent<RectTransform>()) {
        // From the laid-out area, as the drag measures it: sizeDelta alone is not
        // the size of an area stretched between its anchors.
        const Vec2 screen = overlay().screenSize();
        const Rect area = resolveScreenRect(object(), screen);
        const float scale = layoutScale(object(), screen);
        // Back from pixels to canvas units: a smaller side of 300 pixels at a scale of 1.5 gives a
        // range of 100. A scale of 0 leaves the knob centred.
        range = scale > 0 ? std::min(area.width, area.height) * 0.5f / scale : 0;
    }
    if (!std::isfinite(range) || range < 0) range = 0;
    knobRect->anchoredPosition.x = current.x * range;
    knobRect->anchoredPosition.y = current.y * range;
}

// These strings are the names the registry knows the fields by, so renaming a member need not
// change them. "axis" and "isHeld" expose private state under the names of its accessors.
void Joystick::describe(TypeBuilder<Joystick>& b) {
    b.field("joystickName", &Joystick::joystickName)
        .field("moveTarget", &Joystick::moveTarget)
        .field("knob", &Joystick::knob)
        .field("deadZone", &Joystick::deadZone)
        .field("knobRange", &Joystick::knobRange)
        .field("horizontalProperty", &Joystick::horizontalProperty)
        .field("horizontalInfluence", &Joystick::horizontalInfluence)
        .field("horizontalSpeed", &Joystick::horizontalSpeed)
        .field("verticalProperty", &Joystick::verticalProperty)
        .field("verticalInfluence", &Joystick::verticalInfluence)
        .field("verticalSpeed", &Joystick::verticalSpeed)
        .field("horizontalInput", &Joystick::horizontalInput)
        .field("verticalInput", &Joystick::verticalInput)
        .privateField("axis", &Joystick::current)
        .privateField("isHeld", &Joystick::isScripted)
        .op("release", &Joystick::release);
}

// The list spans all worlds, hence the test on the world. Among equal names the one enabled first
// wins.
Joystick* findJoystick(World& world, std::string_view name) {
    for (Joystick* j : enabledJoysticks()) {
        if (&j->world() == &world && j->isActiveAndEnabled() && j->joystickName == name) return j;
    }
    return nullptr;
}

bool holdJoystick(World& world, std::string_view name, Vec2 axis) {
    Joystick* j = findJoystick(world, name);
    if (j) j->hold(axis);
    return j != nullptr;
}

bool releaseJoystick(World& world, std::string_view name) {
    Joystick* j = findJoystick(world, name);
    if (j) j->release();
    return j != nullptr;
}

// Holds for the whole process. The name is looked up anew on each use, so it may be set before its
// joystick exists.
void setKeyboardJoystick(std::string_view name) {
    keyboardJoystickName().assign(name);
}

Joystick* keyboardJoystick(World& world) {
    const std::string& wanted = keyboardJoystickName();
    // A chosen name that matches no active joystick gives null: the keys then drive nothing
    // instead of some other stick.
    if (!wanted.empty()) return findJoystick(world, wanted);
    if (Joystick* player = findJoystick(world, "playerjoystick")) return player;
    for (Joystick* j : enabledJoysticks()) {
        if (&j->world() == &world && j->isActiveAndEnabled() && !j->hasOwnInputs()) return j;
    }
    return nullptr;
}

} // namespace engine
