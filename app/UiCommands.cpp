// The scenario commands and checks of the player's input and the interface: click, button,
// press, release, joystick, key, and expect text, anchored, interactable, clickable.
#include "app/FrameDriver.h"
#include "app/detail/BuiltinCommands.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Ui.h"

namespace app::detail {

using engine::cat;

namespace {

// The way to the interface's event queue. click, button, press and release first find their
// control, then queue an event here, so their Ok means the event was queued, not that the game has
// answered it.
engine::UiSystem* uiOf(ScenarioContext& context) {
    return context.world.findSystem<engine::UiSystem>();
}

// Resolves a selector down to its button. button is non-null whenever the outcome is Ok, so
// callers use it without another test; a selector that finds an object without a button is a
// failure, not a bad line.
Outcome buttonOf(ScenarioContext& context, const Token& token, engine::Button*& button) {
    engine::SceneObject* object = nullptr;
    if (Outcome o = objectOf(context, token, object); !o.isOk()) return o;
    button = object->getComponent<engine::Button>();
    if (!button) return Outcome::failed(cat(token.text, " has no button"));
    return Outcome::ok();
}

// The argument of `button Component.method ARG` as the tester wrote it; the search compares
// leniently (3 matches 3.0 and "3").
engine::Value argumentOf(const Token& token) {
    // The order decides the type: 3 becomes an int, 3.5 a float, and only what is no number is
    // tried as a bool. Trying floats first would turn every whole number into a float. A quoted
    // token skips all of this and stays text.
    if (!token.isQuoted) {
        if (std::optional<int> i = parseInt(token.text)) return *i;
        if (std::optional<double> d = parseNumber(token.text)) return static_cast<float>(*d);
        if (std::optional<bool> b = parseBool(token.text)) return *b;
    }
    return token.text;
}

struct OperationName {
    std::string component;
    std::string operation;
};

std::optional<OperationName> splitOperation(const Token& token) {
    // The split is at the first dot, so a later one stays in the operation: "Shop.buy.all" gives
    // "Shop" and "buy.all". Both halves must have text, so ".buy" and "Shop." are refused.
    const size_t dot = token.text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == token.text.size()) return std::nullopt;
    return OperationName{token.text.substr(0, dot), token.text.substr(dot + 1)};
}

Outcome click(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "click SELECTOR")) return *bad;
    engine::Button* button = nullptr;
    if (Outcome o = buttonOf(context, args[0], button); !o.isOk()) return o;
    // Tested before canClick so that the message names a hidden object as such, rather than
    // calling it not interactable.
    if (!button->object().isActiveInScene())
        return Outcome::failed(cat(args[0].text, " is not active in the scene"));
    if (!button->canClick()) return Outcome::failed(cat(args[0].text, " is not interactable"));
    uiOf(context)->queueClick(*button);
    return Outcome::ok();
}

// Shared by button and expectClickable. Finding no button is still Ok, with found left null:
// button turns that into a failure, while expectClickable may be expecting it. Only a malformed
// Component.method is Bad.
Outcome buttonCalling(ScenarioContext& context, CommandArgs args, engine::Button*& found) {
    const std::optional<OperationName> name = splitOperation(args[0]);
    if (!name) return Outcome::bad(cat("expected Component.method, found \"", args[0].text, "\""));
    std::optional<engine::Value> argument;
    if (args.size() > 1) argument = argumentOf(args[1]);
    // A null argument means the line gave none. Otherwise the pointer is to the local above, which
    // lives only until this function returns.
    found = engine::findButtonCalling(context.world, name->component, name->operation,
                                      argument ? &*argument : nullptr);
    return Outcome::ok();
}

Outcome button(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 2, "button Component.method [ARG]")) return *bad;
    engine::Button* found = nullptr;
    if (Outcome o = buttonCalling(context, args, found); !o.isOk()) return o;
    // Null covers both a call that no button makes and a button that is inactive or not
    // interactable, so the message names all of these.
    if (!found) {
        return Outcome::failed(cat("no active, interactable button calls ", args[0].text,
                                   args.size() > 1 ? cat(" ", args[1].text) : std::string()));
    }
    uiOf(context)->queueClick(*found);
    return Outcome::ok();
}

Outcome pressOrRelease(ScenarioContext& context, CommandArgs args, bool isPress) {
    if (auto bad = checkArity(args, 1, 1, isPress ? "press SELECTOR" : "release SELECTOR"))
        return *bad;
    engine::Button* control = nullptr;
    if (Outcome o = buttonOf(context, args[0], control); !o.isOk()) return o;
    // Without this test, a press on a control that binds neither event would report Ok though
    // nothing could come of it.
    if (!control->hasPressOrReleaseBindings()) {
        return Outcome::failed(cat(args[0].text, " has no press or release bindings"));
    }
    if (isPress)
        uiOf(context)->queuePress(*control);
    else
        uiOf(context)->queueRelease(*control);
    return Outcome::ok();
}

Outcome joystick(ScenarioContext& context, CommandArgs args) {
    // The release form has two arguments and must be caught before the arity check, which demands
    // three. A quoted "release" is not the keyword and ends in that check's usage message.
    if (args.size() == 2 && args[1].text == "release" && !args[1].isQuoted) {
        if (!engine::releaseJoystick(context.world, args[0].text)) {
            return Outcome::failed(cat("no active joystick named ", args[0].text));
        }
        return Outcome::ok();
    }
    if (auto bad = checkArity(args, 3, 3, "joystick NAME X Y | joystick NAME release")) return *bad;
    std::optional<double> x = parseNumber(args[1].text);
    std::optional<double> y = parseNumber(args[2].text);
    if (!x || !y)
        return Outcome::bad(
            cat("expected two numbers, found \"", args[1].text, "\" \"", args[2].text, "\""));
    // The stick is found by name among the active joysticks; false means there was none to hold,
    // which fails the command.
    if (!engine::holdJoystick(context.world, args[0].text,
                              {static_cast<float>(*x), static_cast<float>(*y)})) {
        return Outcome::failed(cat("no active joystick named ", args[0].text));
    }
    return Outcome::ok();
}

// The down or up after a key or a button; Bad for any other word.
std::optional<Outcome> readDownUp(const Token& token, const char* what, bool& isDown) {
    // isDown is written only when the word is valid. The match is exact, so "Down" is refused.
    if (token.text != "down" && token.text != "up")
        return Outcome::bad(
            cat("expected down or up after the ", what, ", found \"", token.text, "\""));
    isDown = token.text == "down";
    return std::nullopt;
}

// Names match exactly, case included. No match is not an error here: padButton goes on to look the
// name up among the buttons.
std::optional<engine::GamepadAxis> gamepadAxisNamed(std::string_view name) {
    using engine::GamepadAxis;
    static constexpr std::pair<std::string_view, GamepadAxis> kNamed[] = {
        {"LeftX", GamepadAxis::LeftX},
        {"LeftY", GamepadAxis::LeftY},
        {"RightX", GamepadAxis::RightX},
        {"RightY", GamepadAxis::RightY},
        {"LeftTrigger", GamepadAxis::LeftTrigger},
        {"RightTrigger", GamepadAxis::RightTrigger},
    };
    for (const auto& [text, value] : kNamed) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// `key pad:AXIS VALUE`: a stick or a trigger held at VALUE (as the pads report it: y grows
// downwards, triggers 0..1) until the next line for that axis.
Outcome padAxis(engine::GamepadAxis axis, const Token& value) {
    const std::optional<double> number = parseNumber(value.text);
    // isfinite is needed for NaN, which compares false with both bounds and would otherwise pass
    // as in range.
    if (!number || !std::isfinite(*number) || *number < -1 || *number > 1)
        return Outcome::bad(cat("expected an axis value from -1 to 1, found \"", value.text, "\""));
    engine::input().gamepadAxisMoved(axis, static_cast<float>(*number));
    return Outcome::ok();
}

// A gamepad button, `key pad:NAME [down|up]`, by the names a key shortcut gives them; a stick or
// trigger, `key pad:AXIS VALUE`; `key pad:connect` and `key pad:disconnect` plug one in or out.
Outcome padButton(ScenarioContext& context, CommandArgs args) {
    // Drops the four characters of "pad:", which key has already checked for. The view points into
    // the token's text, so it must not outlive args.
    const std::string_view name = std::string_view(args[0].text).substr(4);
    // Only the bare words plug a pad in or out. With a second argument they are looked up as an
    // axis or a button like any other name.
    if ((name == "connect" || name == "disconnect") && args.size() == 1) {
        engine::input().setGamepadConnected(name == "connect");
        return Outcome::ok();
    }
    // Axes come before buttons because their second argument is a number, which readDownUp would
    // refuse. An axis has no tap, so the value is required.
    if (const std::optional<engine::GamepadAxis> axis = gamepadAxisNamed(name)) {
        if (args.size() != 2) return Outcome::bad(cat("key pad:", name, " needs a value"));
        return padAxis(*axis, args[1]);
    }
    const std::optional<engine::GamepadButton> named = engine::gamepadButtonNamed(name);
    if (!named) {
        return Outcome::bad(
            cat("unknown gamepad button or axis \"", name,
                "\" (the game knows A, B, X, Y, Start, Select, LeftShoulder, RightShoulder, "
                "LeftStick, RightStick, DPadUp, DPadDown, DPadLeft, DPadRight, the axes LeftX, "
                "LeftY, RightX, RightY, LeftTrigger, RightTrigger, and connect, disconnect)"));
    }
    // A bare name is a tap, which the context carries out. With down or up the state goes straight
    // to the input, and a button put down stays so until its up line.
    if (args.size() == 1) {
        context.tapGamepadButton(*named);
        return Outcome::ok();
    }
    bool isDown = false;
    if (auto bad = readDownUp(args[1], "button", isDown)) return *bad;
    if (isDown)
        engine::input().gamepadButtonDown(*named);
    else
        engine::input().gamepadButtonUp(*named);
    return Outcome::ok();
}

// The keys of the desktop controls: the back key, and those a key shortcut can name, tapped or
// held down until `key NAME up`; gamepad buttons as pad:NAME.
Outcome key(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 2,
                              "key back | key NAME [down|up] | key pad:NAME [down|up] | "
                              "key pad:AXIS VALUE | key pad:connect|disconnect"))
        return *bad;
    // Only the bare word alone is the back key; "key back down" goes on to the named keys.
    if (args.size() == 1 && args[0].text == "back" && !args[0].isQuoted) {
        engine::input().tapBack();
        return Outcome::ok();
    }
    // Must come before the keyboard lookup, since pad names have their own table and argument
    // forms.
    if (args[0].text.starts_with("pad:")) return padButton(context, args);
    const std::optional<engine::Key> named = engine::keyNamed(args[0].text);
    if (!named) {
        return Outcome::bad(
            cat("unknown key \"", args[0].text,
                "\" (the game knows back, A-Z, 0-9, F1-F12, Space, Enter, Tab, Left, Right, "
                "Up, Down, LeftCtrl)"));
    }
    if (args.size() == 1) {
        context.tapKey(*named);
        return Outcome::ok();
    }
    bool isDown = false;
    if (auto bad = readDownUp(args[1], "key", isDown)) return *bad;
    // A held key goes through the frame driver, not straight to the input as a pad button does, so
    // that a windowed replay can pass it through the window's own event queue.
    context.frames.pressKey(*named, isDown);
    return Outcome::ok();
}

Outcome expectText(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "expect text SELECTOR TEXT")) return *bad;
    Resolution r = context.resolve(args[0]);
    if (!r.isFound()) return fromResolution(r);
    // A selector may name the label itself or the object that carries it. The cast gives null when
    // the target is no Text or there is no component, and the object's own label is then tried.
    auto* label = dynamic_cast<engine::Text*>(r.target.component);
    if (!label && r.target.object) label = r.target.object->getComponent<engine::Text>();
    if (!label) return Outcome::failed(cat(args[0].text, " has no text label"));
    // The whole text must match exactly, case and spaces included. Quotes around the expected text
    // make no difference.
    if (label->text != args[1].text) {
        return Outcome::failed(
            cat("expected text \"", args[1].text, "\", found \"", label->text, "\""));
    }
    return Outcome::ok();
}

Outcome expectAnchored(ScenarioContext& context, CommandArgs args) {
    double tolerance = 1e-3;
    // Taken first, so that the arity check counts only the selector and the three axes.
    if (auto bad = takeTolerance(args, tolerance)) return *bad;
    if (auto bad = checkArity(args, 4, 4, "expect anchored SELECTOR X Y Z [~TOL]")) return *bad;
    engine::SceneObject* object = nullptr;
    if (Outcome o = objectOf(context, args[0], object); !o.isOk()) return o;
    const auto* rect = object->getComponent<engine::RectTransform>();
    if (!rect) return Outcome::failed(cat(args[0].text, " is not an interface element"));
    const engine::Vec3 found = rect->anchoredPosition;
    const float values[3] = {found.x, found.y, found.z};
    for (int axis = 0; axis < 3; ++axis) {
        // args[0] is the selector, so axis 0 reads args[1].
        const Token& t = args[static_cast<size_t>(axis) + 1];
        // A skipped axis is not looked at at all, not even for NaN, unlike in transformCheck.
        if (t.text == "*" && !t.isQuoted) continue;
        std::optional<double> expected = parseNumber(t.text);
        if (!expected) return Outcome::bad(cat("expected a number or *, found \"", t.text, "\""));
        // Written so that a NaN, which compares false, fails too.
        if (!std::isfinite(values[axis]) || !(std::fabs(*expected - values[axis]) <= tolerance)) {
            return Outcome::failed(cat("expected anchored position ", args[1].text, " ",
                                       args[2].text, " ", args[3].text, ", found ", found.x, " ",
                                       found.y, " ", found.z));
        }
    }
    return Outcome::ok();
}

Outcome expectInteractable(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "expect interactable SELECTOR BOOL")) return *bad;
    bool expected = false;
    if (auto bad = readBool(args[1], expected)) return *bad;
    engine::Button* control = nullptr;
    if (Outcome o = buttonOf(context, args[0], control); !o.isOk()) return o;
    // Compares the button's own flag, not canClick, so whether the object is active plays no part.
    if (control->interactable != expected) {
        return Outcome::failed(cat("expected interactable ", boolText(expected), ", found ",
                                   boolText(control->interactable)));
    }
    return Outcome::ok();
}

Outcome expectClickable(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 3, "expect clickable Component.method [ARG] BOOL"))
        return *bad;
    bool expected = false;
    // BOOL is the last argument whether or not ARG is given. In "Shop.buy 3 true" the last is
    // true, and the first two go to the search.
    if (auto bad = readBool(args.back(), expected)) return *bad;
    engine::Button* found = nullptr;
    // The arity check guarantees at least two arguments, so args[0] is still there once the last
    // is cut off.
    if (Outcome o = buttonCalling(context, args.first(args.size() - 1), found); !o.isOk()) return o;
    // No button found is a valid result: it satisfies an expected false.
    if ((found != nullptr) != expected) {
        return Outcome::failed(
            cat("expected clickable ", boolText(expected), ", found ", boolText(found != nullptr)));
    }
    return Outcome::ok();
}

} // namespace

// Commands act and checks only compare, so they go into separate tables. press and release share
// one function and differ in the flag their lambdas pass.
void registerUiCommands(CommandTable& commands, CommandTable& checks) {
    commands.add("click", click);
    commands.add("button", button);
    commands.add("press",
                 [](ScenarioContext& c, CommandArgs a) { return pressOrRelease(c, a, true); });
    commands.add("release",
                 [](ScenarioContext& c, CommandArgs a) { return pressOrRelease(c, a, false); });
    commands.add("joystick", joystick);
    commands.add("key", key);
    checks.add("text", expectText);
    checks.add("anchored", expectAnchored);
    checks.add("interactable", expectInteractable);
    checks.add("clickable", expectClickable);
}

} // namespace app::detail
