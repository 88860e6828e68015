// KeyShortcut: key names, and clicking the own button when the key goes down.
#include "engine/ui/KeyShortcut.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Turns names into input codes once, in onFirstRun, and polls those codes each frame in onUpdate.
// A plain shortcut clicks the Button beside it when its input fires; with hold set, control goes
// to updateHold, which tracks a press until its release. Both paths use isCovered to ask whether a
// tap at the button's centre would reach it, while isOverView asks the reverse for the mouse: that
// nothing of the interface is under it. holding and mouseHolds carry the state from one frame to
// the next.
std::optional<Key> keyNamed(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        // Counts on the letters being consecutive in Key: "C" gives Key::A + 2. The digits work
        // the same way.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
        return std::nullopt;
    }
    // A lone "F" was taken as a letter above. "F12" builds n as 1, then 12, and gives Key::F1 +
    // 11; "F0" and "F13" fall outside the range.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + (n - 1));
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, Key> kNamed[] = {
        // "Return" is the same key under the name some keyboards print on it.
        {"Space", Key::Space},       {"Enter", Key::Enter},   {"Return", Key::Enter},
        {"Tab", Key::Tab},           {"Escape", Key::Escape}, {"Left", Key::Left},
        {"Right", Key::Right},       {"Up", Key::Up},         {"Down", Key::Down},
        {"LeftCtrl", Key::LeftCtrl},
    };
    for (const auto& [text, value] : kNamed) {
        if (text == name) return value;
    }
    return std::nullopt;
}

std::optional<GamepadButton> gamepadButtonNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, GamepadButton> kNamed[] = {
        {"A", GamepadButton::A},
        {"B", GamepadButton::B},
        {"X", GamepadButton::X},
        {"Y", GamepadButton::Y},
        {"Start", GamepadButton::Start},
        {"Select", GamepadButton::Select},
        {"LeftShoulder", GamepadButton::LeftShoulder},
        {"RightShoulder", GamepadButton::RightShoulder},
        {"LeftStick", GamepadButton::LeftStick},
        {"RightStick", GamepadButton::RightStick},
        {"DPadUp", GamepadButton::DPadUp},
        {"DPadDown", GamepadButton::DPadDown},
        {"DPadLeft", GamepadButton::DPadLeft},
        {"DPadRight", GamepadButton::DPadRight},
    };
    for (const auto& [text, value] : kNamed) {
        if (text == name) return value;
    }
    return std::nullopt;
}

void KeyShortcut::onFirstRun() {
    isBackKey = key == "Back";
    const std::optional<Key> found = keyNamed(key);
    resolved = found.value_or(Key::Unknown);
    // keyNamed does not know "Back", hence its own flag. An empty key is reported only when
    // gamepadButton is empty as well, since a shortcut may be for the gamepad alone.
    if (!found && !isBackKey && (!key.empty() || gamepadButton.empty()))
        logError(cat("KeyShortcut on ", object().path(), ": no key named \"", key, "\""));
    resolvedPad = gamepadButtonNamed(gamepadButton);
    if (!resolvedPad && !gamepadButton.empty())
        logError(cat("KeyShortcut on ", object().path(), ": no gamepad button named \"",
                     gamepadButton, "\""));
}

void KeyShortcut::onUpdate() {
    if (hold) {
        updateHold();
        return;
    }
    const bool isPressed = (resolved != Key::Unknown && input().keyWentDown(resolved)) ||
                           (isBackKey && input().backReleased()) ||
                           (resolvedPad && input().gamepadWentDown(*resolvedPad));
    if (!isPressed) return;
    auto* button = object().getComponent<Button>();
    if (!button || !button->canClick() || isCovered()) return;
    button->click();
}

void KeyShortcut::updateHold() {
    const InputState& in = input();
    if (holdsOnView && in.mouseWentDown(MouseButton::Left) && isOverView()) mouseHolds = true;
    // Runs after the press check, so a mouse button no longer held in the frame it went down
    // starts no hold.
    if (!in.isMouseHeld(MouseButton::Left)) mouseHolds = false;
    const bool byKey = (resolved != Key::Unknown && in.isKeyHeld(resolved)) ||
                       (resolvedPad && in.isGamepadHeld(*resolvedPad));
    auto* button = object().getComponent<Button>();
    if (!button) return;
    // Testing holding gives one press per hold: if the mouse joins a key already down, nothing
    // more is pressed, and the release waits until both are up.
    if ((byKey || mouseHolds) && !holding) {
        // A key's press is a tap at the button's place; the mouse's is over the view instead.
        if (!mouseHolds && isCovered()) return;
        // A press that reports false leaves holding unset, so it is tried again in the next frame
        // while the input is still held.
        holding = button->press();
    } else if (!byKey && !mouseHolds && holding) {
        holding = false;
        button->release(false);
    }
}

bool KeyShortcut::isOverView() const {
    auto* ui = world().findSystem<UiSystem>();
    const Vec2 point = input().mousePosition();
    // Without a UiSystem, only overlay buttons can take the pointer here.
    return !overlay().coversPoint(point) && !(ui && ui->takesPointerAt(world(), point));
}

bool KeyShortcut::isCovered() const {
    // Where the pointer routing knows the button's place, a key press is a tap at
    // its centre: a lock cover or a dialog over it takes the tap, not the button.
    auto* ui = world().findSystem<UiSystem>();
    // Without a UiSystem or a RectTransform there is no place to test, so the shortcut is let
    // through.
    if (!ui || !object().getComponent<RectTransform>()) return false;
    const Rect area = resolveScreenRect(object(), overlay().screenSize());
    const Component* reached = ui->controlAt(world(), area.center());
    // Anything but the own button counts as covered, null included; the callers have already made
    // sure the button exists.
    return reached != object().getComponent<Button>();
}

void KeyShortcut::describe(TypeBuilder<KeyShortcut>& b) {
    b.field("key", &KeyShortcut::key)
        .field("gamepadButton", &KeyShortcut::gamepadButton)
        .field("hold", &KeyShortcut::hold)
        .field("holdsOnView", &KeyShortcut::holdsOnView);
}

} // namespace engine
