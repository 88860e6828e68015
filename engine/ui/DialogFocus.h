// DialogFocus: marks a panel as a dialog that the arrow keys, Enter and a gamepad work.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

template <typename T> class TypeBuilder;
class Button;

// While the panel is active in the scene and no other dialog is drawn over it, UiSystem
// moves a visible focus between its buttons that can be clicked and whose centres are on the
// screen (the arrows, the gamepad's
// d-pad or left stick, by the buttons' places on screen) and clicks the focused one on Enter
// or the gamepad's A, through Button::click: a hidden or locked button does nothing. Those
// keys then reach nothing else in that frame. The back key is left to the game.
class DialogFocus : public Component {
  public:
    // What Enter clicks until the focus is moved; unset: the first button under the panel in
    // hierarchy order, shown or not. Each time the panel comes on, the focus starts there.
    Ref<Button> firstButton;
    Color focusColor{1.0f, 0.78f, 0.16f, 1}; // the frame drawn around the focused button
    float focusWidth = 5;                    // canvas units, outside the button's rectangle

    // The button the keys act on now: the one moved to, or the first button. May be missing,
    // hidden or locked.
    Button* focusedButton() const;
    void setFocus(Button* button) { focused = button; }

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<DialogFocus>& b);

  private:
    Ref<Button> focused; // unset until moved
};

enum class FocusMove { Up, Down, Left, Right };

// Where a move from the place `from` (the focused button's rectangle; nullopt when it is not
// shown) lands among `places`: the index of the nearest one that lies in that direction,
// weighting the sideways offset twice the distance along it; -1 when none does. From nullopt
// it lands on 0.
int nextFocus(std::span<const Rect> places, std::optional<Rect> from, FocusMove move);

namespace detail {
// The DialogFocus components that are enabled now, in the order they came on.
std::span<DialogFocus* const> enabledDialogs();
} // namespace detail

} // namespace engine
