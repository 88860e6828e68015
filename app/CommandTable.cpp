// The command tables, and the dispatch of expect to its forms.
#include "app/CommandTable.h"

#include "app/detail/BuiltinCommands.h"

namespace app {

// insert_or_assign is what lets a later handler win; a plain insert would keep the earlier one.
void CommandTable::add(std::string_view name, CommandHandler handler) {
    handlers.insert_or_assign(std::string(name), std::move(handler));
}

// Null means the name is unknown. Otherwise the pointer leads to the handler inside the table, not
// to a copy.
const CommandHandler* CommandTable::find(std::string_view name) const {
    auto it = handlers.find(name);
    return it == handlers.end() ? nullptr : &it->second;
}

namespace {

// Built on first use, so a module may add its commands at any time: its
// handlers replace the runner's placeholders of the same name.
struct Tables {
    CommandTable commands;
    CommandTable checks;

    // The register functions are handed the tables and must not call scenarioCommands() or
    // scenarioChecks(): the static in tables() is still being built, and entering it again is
    // undefined. For a name added twice, the later call in this list wins.
    Tables() {
        detail::registerWindowCommands(commands);
        detail::registerUiCommands(commands, checks);
        detail::registerAnimCommands(checks);
        detail::registerSetupCommands(commands);
        detail::registerTimeCommands(commands);
        detail::registerStateChecks(checks);
        detail::registerTransformChecks(checks);
        detail::registerPhysicsChecks(checks);
        detail::registerStreamChecks(commands, checks);
        // The count goes up here and not in evaluateCheck, so a direct call of evaluateCheck
        // leaves it alone, as does a check that does not hold.
        commands.add("expect", [](ScenarioContext& context, CommandArgs args) {
            Outcome outcome = evaluateCheck(context, args);
            if (outcome.isOk()) ++context.checkCount;
            return outcome;
        });
    }
};

Tables& tables() {
    static Tables t;
    return t;
}

} // namespace

CommandTable& scenarioCommands() {
    return tables().commands;
}

CommandTable& scenarioChecks() {
    return tables().checks;
}

Outcome evaluateCheck(ScenarioContext& context, CommandArgs args) {
    if (args.empty())
        return Outcome::bad("expect needs a check: active, position, store, log, "
                            "SELECTOR VALUE, ...");
    // A named form wins over a selector, and quoting the word skips the named forms. subspan(1)
    // drops the name, so "param S N V" reaches its handler as three tokens.
    if (const CommandHandler* check = scenarioChecks().find(args[0].text);
        check && !args[0].isQuoted) {
        return (*check)(context, args.subspan(1));
    }
    // Here the first token is the selector itself, so the whole list is passed on.
    if (looksLikeSelector(args[0].text)) return detail::checkValue(context, args);
    return Outcome::bad(engine::cat("unknown check \"", args[0].text, "\""));
}

} // namespace app
