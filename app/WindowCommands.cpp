// The windowed replay's own commands: screenshot and pause, which a headless run refuses.
#include "app/FrameDriver.h"
#include "app/detail/BuiltinCommands.h"

namespace app::detail {

using engine::cat;

namespace {

Outcome fromDriver(const std::string& refusal) {
    return refusal.empty() ? Outcome::ok() : Outcome::bad(refusal);
}

Outcome screenshot(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "screenshot FILE")) return *bad;
    if (args[0].text.empty()) return Outcome::bad("screenshot needs a file name");
    return fromDriver(context.frames.screenshot(args[0].text));
}

Outcome pause(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "pause S")) return *bad;
    std::optional<double> seconds = parseNumber(args[0].text);
    if (!seconds || *seconds < 0)
        return Outcome::bad(cat("expected seconds from 0 up, found \"", args[0].text, "\""));
    return fromDriver(context.frames.pause(*seconds));
}

} // namespace

void registerWindowCommands(CommandTable& commands) {
    commands.add("screenshot", screenshot);
    commands.add("pause", pause);
}

} // namespace app::detail
