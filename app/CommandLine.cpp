// Parsing the command line.
#include "app/CommandLine.h"

#include "app/ScenarioParser.h"
#include "engine/core/Log.h"

namespace app {

using engine::cat;

CommandLineParse parseCommandLine(std::span<const std::string> args,
                                  const std::string& defaultContentDir) {
    CommandLineParse result;
    AppOptions options;
    options.contentDir = defaultContentDir;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size() && !args[i + 1].starts_with("--");
        if (arg == "--headless") {
            options.isHeadless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--scenario") {
            // Several files may follow one --scenario, as a shell glob gives them.
            if (!hasValue) return fail("--scenario needs a file");
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                options.scenarioFiles.push_back(args[++i]);
        } else if (arg == "--data-dir" || arg == "--log" || arg == "--content" || arg == "--seed") {
            if (!hasValue || args[i + 1].empty()) {
                return fail(cat(arg, arg == "--seed"  ? " needs a number"
                                     : arg == "--log" ? " needs a file"
                                                      : " needs a folder"));
            }
            const std::string& value = args[++i];
            if (arg == "--data-dir") {
                options.dataDir = value;
            } else if (arg == "--log") {
                options.logFile = value;
            } else if (arg == "--content") {
                options.contentDir = value;
            } else {
                std::optional<int> seed = parseInt(value);
                if (!seed || *seed < 0)
                    return fail(
                        cat("--seed needs a whole number from 0 up, found \"", value, "\""));
                options.seed = static_cast<uint64_t>(*seed);
            }
        } else if (arg.starts_with("-")) {
            return fail(cat("unknown option ", arg));
        } else {
            return fail(
                cat("unexpected argument \"", arg, "\" (scenario files follow --scenario)"));
        }
    }
    result.options = std::move(options);
    return result;
}

std::string helpText() {
    return "usage: robocity --headless --scenario FILE [FILE...] [options]\n"
           "\n"
           "  --headless         run without a window (the only mode of this build)\n"
           "  --scenario FILE    run a scenario file; repeat it, or list several files after it\n"
           "  --data-dir DIR     keep the persistent store and the player's data in DIR\n"
           "                     (default: a new empty temporary folder per scenario)\n"
           "  --log FILE         write every debug log line to FILE\n"
           "  --seed N           seed of the shared random generator (default 1)\n"
           "  --content DIR      the content folder (scene files and build list)\n"
           "  --help             show this list\n"
           "\n"
           "Exit status: 0 when every check held, 1 at a failed check or a bad line, 2 when a "
           "file\n"
           "cannot be read or an option is wrong.\n";
}

} // namespace app
