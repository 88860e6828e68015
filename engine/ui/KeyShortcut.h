// KeyShortcut: a desktop key or a gamepad button that clicks, or holds down, the button on its own
// object.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/Keys.h"

namespace engine {

template <typename T> class TypeBuilder;

// Each frame the key or the gamepad button goes down, the Button on the same object
// is clicked as a player's tap on it would be: only when the button is active in the
// scene, enabled and interactable, and when nothing drawn over its centre (a lock
// cover, a dialog) would take that tap instead. A button that the click shows
// (landing shows take-off again) starts its frames in the next one, so one press
// never clicks both.
//
// A holding shortcut presses the button when its key goes down and releases it, without a
// click, when the key comes up: a fire button held while the key is. Its key, its gamepad
// button and (with holdsOnView) the left mouse button pressed over the 3D view all hold it;
// it is let go when the last of them is.
class KeyShortcut : public Component {
  public:
    // A letter ("F"), a digit ("1"), "F1".."F12", "Space", "Enter" (or "Return"), "Tab",
    // "Escape", "Left", "Right", "Up", "Down", "LeftCtrl"; or "Back", the back key (Escape, the
    // phone's back key, the gamepad's B), which clicks when it is let go, as the game's own
    // back-key handlers act; any other name does nothing (logged once).
    std::string key;
    // A gamepad button: "A", "B", "X", "Y", "Start", "Select", "LeftShoulder",
    // "RightShoulder", "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft",
    // "DPadRight"; empty for none, any other name does nothing (logged once). While a
    // dialog takes the keys (DialogFocus), its keys and the gamepad's A reach no shortcut.
    std::string gamepadButton;
    bool hold = false;
    // With hold: the left mouse button going down where no part of the interface takes the
    // pointer (over the 3D view, not over a button or a panel) holds the button too.
    bool holdsOnView = false;

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(TypeBuilder<KeyShortcut>& b);

  private:
    bool isCovered() const;
    bool isOverView() const;
    void updateHold();

    Key resolved = Key::Unknown;
    bool isBackKey = false;
    std::optional<GamepadButton> resolvedPad;
    bool mouseHolds = false; // the left mouse button went down over the view and is held
    bool holding = false;    // the button was pressed by this shortcut and not yet released
};

// The key a KeyShortcut name stands for; nullopt for a name it does not know.
std::optional<Key> keyNamed(std::string_view name);
// The gamepad button a KeyShortcut's gamepadButton names; nullopt for a name it does not know.
std::optional<GamepadButton> gamepadButtonNamed(std::string_view name);

} // namespace engine
