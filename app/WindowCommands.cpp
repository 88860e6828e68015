// The windowed replay's own commands, as they read headless: each says it needs the window.
#include "app/detail/BuiltinCommands.h"

namespace app::detail {


void registerWindowCommands(CommandTable& commands) {
    for (const char* name : {"screenshot", "pause"}) {
        commands.add(name, [name = std::string(name)](ScenarioContext&, CommandArgs) {
            return Outcome::bad(
                engine::cat(name, " needs the game window; it has no meaning with --headless"));
        });
    }
}

} // namespace app::detail
