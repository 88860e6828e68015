// The scenario commands and checks by name: each module adds the handlers of
// its own commands.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/Outcome.h"
#include "app/ScenarioParser.h"
#include "engine/core/Registry.h"

namespace app {

class ScenarioContext;

// The tokens after the command's (or the check's) name.
using CommandArgs = std::span<const Token>;
using CommandHandler = std::function<Outcome(ScenarioContext& context, CommandArgs args)>;

class CommandTable {
  public:
    // A later add under the same name replaces the earlier handler.
    void add(std::string_view name, CommandHandler handler);
    const CommandHandler* find(std::string_view name) const;

  private:
    engine::StringMap<CommandHandler> handlers;
};

// Commands by their first word: frames, set, expect, ... The runner's own are
// there from the first call; a module adds its own (click, expect text, ...)
// with add().
CommandTable& scenarioCommands();
// The forms of expect (and until) by the word after it: active, position, log,
// ...
CommandTable& scenarioChecks();

// Runs one check (the tokens after `expect`): a form of scenarioChecks(), or
// SELECTOR VALUE....
Outcome evaluateCheck(ScenarioContext& context, CommandArgs args);

} // namespace app
