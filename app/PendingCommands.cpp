// Commands of modules this build does not have yet: each reports so by name instead of being
// unknown.
#include "app/detail/BuiltinCommands.h"

namespace app::detail {

namespace {

CommandHandler notAvailable(std::string what) {
    return [what](ScenarioContext&, CommandArgs) {
        return Outcome::bad(engine::cat(what, " is not available yet in this build"));
    };
}

} // namespace

void registerPendingCommands(CommandTable& commands, CommandTable& checks) {
    commands.add("joystick", notAvailable("joystick"));
    checks.add("param", notAvailable("expect param"));
    for (const char* name : {"screenshot", "pause"}) {
        commands.add(name, [name = std::string(name)](ScenarioContext&, CommandArgs) {
            return Outcome::bad(
                engine::cat(name, " needs the game window; it has no meaning with --headless"));
        });
    }
}

} // namespace app::detail
