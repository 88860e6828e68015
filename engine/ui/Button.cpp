// Button presses, releases and clicks, and the click calls added from code.
#include "engine/ui/Button.h"

#include <optional>
#include <string>

#include "engine/core/Decimal.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Runs the bindings of a press, a release and a click, and keeps the click calls that code adds.
// The pressed flag ties press() to release(): a click follows only if the flag is still set when
// the pointer comes up. Bindings may change lists or remove the button, so the loops work on
// copies and stop once the button's handle no longer resolves to it. argumentMatches() serves
// callsOperation(), which compares bound calls without running them.
bool isAlive(const Component& c) {
    return componentTable().resolve(c.handle().handle) == &c;
}

std::optional<double> asNumber(const Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const float* f = std::get_if<float>(&v)) return *f;
    // A number written as text reads the same in every locale.
    if (const std::string* s = std::get_if<std::string>(&v)) return parseDecimal(*s);
    return std::nullopt;
}

} // namespace

bool argumentMatches(const Value& bound, const Value& wanted) {
    // Values of one type are compared as they are, so the texts "3" and "3.0" differ, though each
    // can match a bound int 3.
    if (bound.index() == wanted.index()) return bound == wanted;
    const bool boundNumeric =
        std::holds_alternative<int>(bound) || std::holds_alternative<float>(bound);
    if (boundNumeric) {
        const std::optional<double> a = asNumber(bound), b = asNumber(wanted);
        // Both sides are narrowed to float because a bound 0.1f widens to about 0.1000000015,
        // which would not equal the double parsed from "0.1".
        return a && b && static_cast<float>(*a) == static_cast<float>(*b);
    }
    // From here only a wanted text can match; a bound text against a wanted number ends as false.
    const std::string* word = std::get_if<std::string>(&wanted);
    if (!word) return false;
    if (const bool* b = std::get_if<bool>(&bound)) return *word == (*b ? "true" : "false");
    if (const ObjectHandle* o = std::get_if<ObjectHandle>(&bound)) {
        const SceneObject* object = objectTable().resolve(o->handle);
        return object && (object->name() == *word || object->path() == *word);
    }
    return false;
}

bool Button::canClick() const {
    return interactable && isActiveAndEnabled();
}

bool Button::click() {
    if (!press()) return false;
    // The result of release() is dropped: true means the press was accepted, even if a handler
    // then kept the click from running.
    release(true);
    return true;
}

bool Button::press() {
    if (!canClick()) return false;
    // Set before the bindings run, so when one of them disables the button, onDisable() clears the
    // flag last.
    pressed = true;
    runBindings(onPress);
    return true;
}

bool Button::release(bool overButton) {
    // Taken and cleared before any handler or early return, so a second release without a new
    // press cannot click.
    const bool wasPressed = pressed;
    pressed = false;
    if (!isActiveAndEnabled()) return false;
    runBindings(onRelease);
    // A release handler may hide or lock the button; the click then does not happen.
    if (!overButton || !wasPressed || !isAlive(*this) || !canClick()) return false;
    runClick();
    return true;
}

Color Button::stateColor() const {
    if (!interactable) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Button::runBindings(const std::vector<CallBinding>& bindings) {
    // By index over a copy of each entry: an operation may edit this list or
    // unload the scene that holds the button.
    const size_t count = bindings.size();
    // The count is fixed at the start, so appended bindings wait for the next run; the second test
    // covers a list that shrinks. If the first of three clears the list, the loop ends at i = 1.
    for (size_t i = 0; i < count && i < bindings.size(); ++i) {
        const CallBinding call = bindings[i];
        call.invoke();
        if (!isAlive(*this)) return;
    }
}

void Button::runClick() {
    runBindings(onClick);
    if (!isAlive(*this)) return;
    // Counted after onClick has run, so a handler added by one of those bindings still runs in
    // this click.
    const size_t count = added.size();
    for (size_t i = 0; i < count && i < added.size(); ++i) {
        // The copy keeps the function alive while it runs, even if it calls
        // removeAddedClickHandlers().
        const AddedClick entry = added[i];
        if (entry.handler) {
            world().guard(this, "click handler", entry.handler);
        } else {
            entry.call.invoke();
        }
        if (!isAlive(*this)) return;
    }
}

void Button::addClickHandler(std::function<void()> handler) {
    // An empty function is dropped because an empty handler marks an entry that holds a call.
    if (handler) added.push_back({{}, std::move(handler)});
}

void Button::addClickCall(Component& target, std::string_view operation, Value argument) {
    const OperationInfo* op = target.type().findOperation(
        operation, std::holds_alternative<std::monostate>(argument) ? 0 : 1);
    CallBinding call{Ref<SceneObject>(target.object()), target.type().name, std::string(operation),
                     std::move(argument)};
    if (!op || !argumentsFit(*op, call.passedArguments(*op))) {
        logError(cat("button \"", object().path(), "\": click call ", target.type().name, ".",
                     operation,
                     op ? " does not take that argument" : " is not a registered operation"));
        return;
    }
    added.push_back({std::move(call), {}});
}

void Button::removeAddedClickHandlers() {
    added.clear();
}

std::vector<CallBinding> Button::clickCalls() const {
    std::vector<CallBinding> calls = onClick;
    for (const AddedClick& a : added) {
        // Plain handlers carry no component or operation name, so they cannot be listed.
        if (!a.handler) calls.push_back(a.call);
    }
    return calls;
}

bool Button::callsOperation(std::string_view component, std::string_view operation,
                            const Value* argument) const {
    const auto matches = [&](const CallBinding& c) {
        return c.component == component && c.operation == operation &&
               (!argument || argumentMatches(c.argument, *argument));
    };
    for (const CallBinding& c : onClick) {
        if (matches(c)) return true;
    }
    for (const AddedClick& a : added) {
        if (!a.handler && matches(a.call)) return true;
    }
    return false;
}

void Button::onDisable() {
    // Otherwise a button disabled while held would come back looking pressed, and the next release
    // could click.
    pressed = false;
}

void Button::describe(TypeBuilder<Button>& b) {
    b.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressedSprite", &Button::pressedSprite)
        .privateField("isPressed", &Button::pressed);
}

} // namespace engine
