// Button: a control that calls its bindings when pressed, released and clicked.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/CallBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace engine {

template <typename T> class TypeBuilder;

// A player's click is a press (pointer down on the button) and a release (pointer
// up): the press shows the pressed look and runs onPress; the release runs
// onRelease and then, when the pointer came up over the same button, the click:
// onClick in order, then what code added, in the order it was added. The press
// and the click need the button active in the scene, enabled and interactable;
// the release only active and enabled, so a held fire button made
// non-interactable still stops firing when let go.
class Button : public Component {
  public:
    bool interactable = true;
    std::vector<CallBinding> onClick;
    std::vector<CallBinding> onPress;
    std::vector<CallBinding> onRelease;
    // The tint of the Image on the same object in each state.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Asset<SpriteAsset> pressedSprite; // shown instead of the Image's sprite while pressed, when set

    // Active in the scene, enabled and interactable.
    bool canClick() const;
    // A whole click (press, then release over the button). False, and nothing
    // runs, when the button cannot be clicked.
    bool click();
    // Pointer down: false, and nothing runs, when it cannot be clicked.
    bool press();
    // Pointer up, over the button or not. Returns whether the click ran.
    bool release(bool overButton);
    bool isPressed() const { return pressed; }
    // The tint for the current state: disabled, pressed or normal.
    Color stateColor() const;

    // Click handlers added from code, run after the scene's bindings.
    void addClickHandler(std::function<void()> handler);
    // A click call of a registered operation of `target`, found by scenario
    // `button Component.method` like a scene binding. An operation the type does
    // not register is a logged error and adds nothing.
    void addClickCall(Component& target, std::string_view operation, Value argument = {});
    // Drops what code added (handlers and calls); the scene's bindings stay.
    void removeAddedClickHandlers();
    // Every click call: the scene's bindings, then those code added.
    std::vector<CallBinding> clickCalls() const;
    // Whether a click calls component.operation (with `argument`, unless null).
    bool callsOperation(std::string_view component, std::string_view operation,
                        const Value* argument) const;
    bool hasPressOrReleaseBindings() const { return !onPress.empty() || !onRelease.empty(); }

    void onDisable() override;
    static void describe(TypeBuilder<Button>& b);

  private:
    struct AddedClick {
        CallBinding call; // used when handler is empty
        std::function<void()> handler;
    };
    void runBindings(const std::vector<CallBinding>& bindings);
    void runClick();

    std::vector<AddedClick> added;
    bool pressed = false;
};

// Whether a bound argument matches a wanted one: equal values; an int and a float
// of the same number; or a wanted string equal to the bound value's text ("3"
// matches 3), for callers that hold arguments as typed words.
bool argumentMatches(const Value& bound, const Value& wanted);

} // namespace engine
