// Joystick: an on-screen joystick that moves a transform by its axis and raises the move events.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

template <typename T> class TypeBuilder;

// What one axis of the stick drives on moveTarget. Scene files store these as
// their integer value, in this order; an unknown value drives nothing.
enum class JoystickProperty { None, Translation, LocalTranslation, Rotation, LocalRotation };
// Along (or about) which axis of the world or of moveTarget itself.
enum class JoystickAxisInfluence { X, Y, Z };
enum class JoystickAxis { Horizontal, Vertical };

// The axis comes, in this order of precedence, from a scripted hold, a finger or
// the mouse dragging inside the joystick's own rectangle (its RectTransform under
// a canvas), or the input axes: a joystick that names its own (horizontalInput,
// verticalInput: the flight sticks read the right stick, the triggers and their
// keys) reads those; the one joystick the keyboard drives, of those that name
// none, reads the keys (WASD, arrows) and the left gamepad stick. Drags and keys
// are clamped to the unit circle; a scripted hold only to -1..1 on each axis,
// because a scenario states the very axis the game must see. Lengths below
// deadZone read as (0, 0).
//
// Each frame, while the axis differs from (0, 0), moveTarget moves by
// speed x axis value x frame time on each axis (units or degrees per second);
// a target with an enabled CharacterController translates through it, so walls
// stop it. Then every listener of joystickEvents() hears a move; the frame the axis comes
// back to (0, 0) they hear one move-end. Disabling the joystick lets go of it.
class Joystick : public Component {
  public:
    std::string joystickName;
    Ref<SceneObject> moveTarget; // unset: the joystick only raises its events
    Ref<SceneObject> knob; // an element whose anchored position follows the axis; may be unset
    float deadZone = 0.1f; // 0..1
    float knobRange = 0;   // canvas units the knob travels; 0 or less: half the area's smaller side

    JoystickProperty horizontalProperty = JoystickProperty::LocalRotation;
    JoystickAxisInfluence horizontalInfluence = JoystickAxisInfluence::Y;
    float horizontalSpeed = 90;
    // Switched by the game when a form takes off and lands (up and down instead of forward).
    JoystickProperty verticalProperty = JoystickProperty::LocalTranslation;
    JoystickAxisInfluence verticalInfluence = JoystickAxisInfluence::Z;
    float verticalSpeed = 10;
    // Named input axes (InputState::axis) that push this stick; empty: none.
    std::string horizontalInput;
    std::string verticalInput;

    // x to the right, y up, as of this frame's update.
    Vec2 axis() const { return current; }
    bool isMoving() const { return current.x != 0 || current.y != 0; }
    bool hasOwnInputs() const { return !horizontalInput.empty() || !verticalInput.empty(); }

    float speed(JoystickAxis which) const;
    void setSpeed(JoystickAxis which, float unitsPerSecond);
    JoystickProperty property(JoystickAxis which) const;
    void setProperty(JoystickAxis which, JoystickProperty property);
    JoystickAxisInfluence axisInfluence(JoystickAxis which) const;
    void setAxisInfluence(JoystickAxis which, JoystickAxisInfluence influence);

    // A scripted finger: the axis from the next update on, until release().
    void hold(Vec2 axis);
    void release();
    bool isHeld() const { return isScripted; }

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    static void describe(TypeBuilder<Joystick>& b);

  private:
    Vec2 readDrag();
    Vec2 readKeys() const;
    Vec2 readOwnInputs() const;
    void applyInfluence(JoystickProperty property, JoystickAxisInfluence influence, float amount);
    void placeKnob();
    void letGo();

    Vec2 current;
    Vec2 scripted;
    bool isScripted = false;
    bool wasMoving = false;
    bool isDragging = false;
    PointerId dragPointer = 0;
    Vec2 dragPosition; // pixels
};

// The first joystick of the world named `name` that is enabled and active in the scene; or null.
Joystick* findJoystick(World& world, std::string_view name);

// For the scenario runner's `joystick NAME X Y` and `joystick NAME release`:
// false when no active joystick has that name.
bool holdJoystick(World& world, std::string_view name, Vec2 axis);
bool releaseJoystick(World& world, std::string_view name);

// Which joystick the keys and the left stick drive, by joystickName. Empty (the
// default): the first active one named "playerjoystick", else the first active one
// that names no input axes of its own.
void setKeyboardJoystick(std::string_view name);
Joystick* keyboardJoystick(World& world);

} // namespace engine
