// The runner's own command groups, and the small helpers their handlers share (app/ only).
#pragma once

#include <optional>
#include <string>

#include "app/CommandTable.h"
#include "app/FrameDriver.h"
#include "app/ScenarioContext.h"
#include "engine/core/Log.h"

namespace engine {
class SceneObject;
}

namespace app::detail {

void registerSetupCommands(CommandTable& commands);
void registerTimeCommands(CommandTable& commands);
void registerStateChecks(CommandTable& checks);
void registerTransformChecks(CommandTable& checks);
// expect clear-line.
void registerPhysicsChecks(CommandTable& checks);
// The stream checks, and mark.
void registerStreamChecks(CommandTable& commands, CommandTable& checks);
// expect SELECTOR VALUE... [~TOL]
Outcome checkValue(ScenarioContext& context, CommandArgs args);
// screenshot and pause, which the frame driver carries out in the window and refuses headless.
void registerWindowCommands(CommandTable& commands);
// click, button, press, release, joystick, key back; expect text, anchored, interactable,
// clickable.
void registerUiCommands(CommandTable& commands, CommandTable& checks);
// expect param.
void registerAnimCommands(CommandTable& checks);

// "usage: USAGE" unless there are between min and max arguments.
inline std::optional<Outcome> checkArity(CommandArgs args, size_t min, size_t max,
                                         const char* usage) {
    if (args.size() < min || args.size() > max) {
        return Outcome::bad(
            engine::cat(args.size() < min ? "too few" : "too many", " arguments; usage: ", usage));
    }
    return std::nullopt;
}

// No frame runs while the app is in the background, as on a phone: a line that would run one
// is refused.
inline std::optional<Outcome> checkForeground(const ScenarioContext& context) {
    if (!context.frames.isInBackground()) return std::nullopt;
    return Outcome::bad("no frames run while the app is in the background (foreground brings it "
                        "back)");
}

inline std::optional<Outcome> readBool(const Token& token, bool& out) {
    std::optional<bool> b = parseBool(token.text);
    if (!b) return Outcome::bad(engine::cat("expected true or false, found \"", token.text, "\""));
    out = *b;
    return std::nullopt;
}

// Strips a trailing ~TOL into `tolerance`; Bad when it is malformed.
std::optional<Outcome> takeTolerance(CommandArgs& args, double& tolerance);

// The object a check is about: an object, a component's carrier, or a bound reference.
Outcome objectOf(ScenarioContext& context, const Token& token, engine::SceneObject*& object);

inline Outcome fromResolution(const Resolution& r) {
    return r.status == Resolution::Status::Bad ? Outcome::bad(r.error) : Outcome::failed(r.error);
}

inline const char* boolText(bool b) {
    return b ? "true" : "false";
}

} // namespace app::detail
