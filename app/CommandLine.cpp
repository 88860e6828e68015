// Parsing the command line.
#include "app/CommandLine.h"

#include "app/ScenarioLimits.h"
#include "app/ScenarioParser.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <tuple>
#include <utility>

namespace app {

using engine::cat;

namespace {

// Smaller than a phone's screen is no window to play in; larger than any display is a typo.
constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 16384;

// "1280x720" into its two sides; nullopt when it is not two whole numbers in range.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    // The split is at the first lower-case x, so "1280X720" is refused here, and in "800x600x2"
    // the second side would be the text "600x2".
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<int> width = parseInt(text.substr(0, x));
    const std::optional<int> height = parseInt(text.substr(x + 1));
    // Both bounds are inclusive: 160x16384 passes and 159x720 does not. Finishing the loop also
    // proves that both optionals hold a number, which the dereferences below rely on.
    for (const std::optional<int>& side : {width, height}) {
        if (!side || *side < kMinWindowSide || *side > kMaxWindowSide) return std::nullopt;
    }
    return std::pair{*width, *height};
}

// The options that take no value.
bool isFlag(const std::string& option) {
    for (const char* flag :
         {"--headless", "--gles", "--mute", "--fullscreen", "--help", "--version"})
        if (option == flag) return true;
    return false;
}

} // namespace

// Reads the words from left to right and stops at the first error. Repeating a single-valued
// option keeps the last value, while scenario files add up. An error after --help still fails the
// whole line, because help is just a flag that the caller looks at once parsing has succeeded.
CommandLineParse parseCommandLine(std::span<const std::string> args,
                                  const std::string& defaultContentDir) {
    CommandLineParse result;
    AppOptions options;
    options.contentDir = defaultContentDir;
    // Sets only the error and leaves result.options empty, which is how the caller tells a failed
    // parse from a good one. Options gathered so far stay in the local and are dropped.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    // It is remembered rather than refused on the spot because --headless may come later on the
    // line. Keeping only the first gives the message one option to name.
    std::string windowOnlyOption; // the first option that only means something in the window
    for (size_t i = 0; i < args.size(); ++i) {
        // "--opt=value" is "--opt value"; a value given so may start with "--" or be empty.
        std::string arg = args[i];
        std::optional<std::string> attached;
        // Only the first "=" splits, so "--log=a=b" gives the value "a=b". Words without the
        // leading "--" stay whole, which lets a file name contain "=". The value is copied out
        // before resize cuts it off the option.
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
        }
        // A separate value may not start with "--", so in "--log --mute" the log has no value. A
        // single dash is let through: "--seed -5" has a value, and the number check is what
        // refuses it.
        const bool hasValue = attached || (i + 1 < args.size() && !args[i + 1].starts_with("--"));
        if (attached && isFlag(arg))
            return fail(cat(arg, " takes no value, found \"", args[i], "\""));
        if (arg == "--headless") {
            options.isHeadless = true;
        } else if (arg == "--gles") {
            options.isEs = true;
            if (windowOnlyOption.empty()) windowOnlyOption = arg;
        } else if (arg == "--mobile") {
            // The phone profile implies GLES, so --mobile alone sets both.
            options.isMobile = options.isEs = true;
            if (windowOnlyOption.empty()) windowOnlyOption = arg;
        } else if (arg == "--mute") {
            options.isMuted = true;
        } else if (arg == "--fullscreen") {
            options.isFullscreen = true;
            if (windowOnlyOption.empty()) windowOnlyOption = arg;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--scenario") {
            // Several files may follow one --scenario, as a shell glob gives them.
            if (!hasValue || (attached && attached->empty()))
                return fail("--scenario needs a file");
            // A joined file does not end the list: "--scenario=a b c" runs a, b and c, in that
            // order.
            if (attached) options.scenarioFiles.push_back(*attached);
            // Advancing the outer index consumes each file, so the main loop does not meet it
            // again as an unexpected argument. The list ends at the next word starting with "--"
            // or at the end of the line.
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                options.scenarioFiles.push_back(args[++i]);
        } else if (arg == "--data-dir" || arg == "--log" || arg == "--content" || arg == "--seed" ||
                   arg == "--settings" || arg == "--size") {
            // hasValue is tested first because it guarantees that args[i + 1] exists when nothing
            // is attached. An empty value is refused in either spelling, "--log=" or --log
            // followed by an empty word.
            if (!hasValue || (attached ? attached->empty() : args[i + 1].empty())) {
                return fail(cat(arg, arg == "--seed"                         ? " needs a number"
                                     : arg == "--size"                       ? " needs WIDTHxHEIGHT"
                                     : arg == "--log" || arg == "--settings" ? " needs a file"
                                                                             : " needs a folder"));
            }
            // The one place where a separate value is consumed. A joined value leaves the index
            // alone, since the next word is then an option of its own.
            const std::string value = attached ? *attached : args[++i];
            if (arg == "--data-dir") {
                options.dataDir = value;
            } else if (arg == "--log") {
                options.logFile = value;
            } else if (arg == "--content") {
                options.contentDir = value;
            } else if (arg == "--settings") {
                options.settingsFile = value;
            } else if (arg == "--size") {
                std::optional<std::pair<int, int>> size = parseSize(value);
                if (!size)
                    return fail(cat("--size needs WIDTHxHEIGHT, each from ", kMinWindowSide, " to ",
                                    kMaxWindowSide, " (such as 1280x720), found \"", value, "\""));
                std::tie(options.windowWidth, options.windowHeight) = *size;
                options.isSizeGiven = true;
                if (windowOnlyOption.empty()) windowOnlyOption = arg;
            } else {
                // The sign is checked before the cast, because -1 turned into uint64_t would
                // become 18446744073709551615 rather than an error.
                std::optional<int> seed = parseInt(value);
                if (!seed || *seed < 0)
                    return fail(
                        cat("--seed needs a whole number from 0 up, found \"", value, "\""));
                options.seed = static_cast<uint64_t>(*seed);
            }
        } else if (arg.starts_with("-")) {
            // Reached by whatever no branch above matched, with one dash or two. The name is shown
            // without its joined value. An empty word has no dash and falls to the message below.
            return fail(cat("unknown option ", arg));
        } else {
            return fail(
                cat("unexpected argument \"", arg, "\" (scenario files follow --scenario)"));
        }
    }
    // Tested after the loop so that order does not matter: "--gles --headless" and "--headless
    // --gles" are refused alike, both naming --gles. --mute does not set the name, so it may go
    // with --headless.
    if (options.isHeadless && !windowOnlyOption.empty())
        return fail(cat(windowOnlyOption, " is for the window, and --headless opens none"));
    result.options = std::move(options);
    return result;
}

// The scenario limits are built from the constants, so they follow a change there. The defaults in
// the text, such as seed 1, 1280x720 and the 1200x540 phone window, are typed by hand and must be
// changed together with AppOptions and the phone size in App.cpp.
std::string helpText() {
    return cat(
        "usage: robocity [options]                          play the game in a window\n"
        "       robocity --scenario FILE [FILE...] [options]   replay scenarios in the window\n"
        "       robocity --headless --scenario FILE [FILE...] [options]\n"
        "\n"
        "  --headless         run the scenarios without a window (no display needed)\n"
        "  --scenario FILE    run a scenario file; repeat it, or list several files after it\n"
        "  --data-dir DIR     keep the persistent store and the player's data in DIR\n"
        "                     (default: the player's own; a new empty one per scenario)\n"
        "  --log FILE         write every debug log line to FILE (error lines start \"error: \")\n"
        "  --seed N           seed of the shared random generator (default 1)\n"
        "  --content DIR      the content folder (default: content/ beside the program, then\n"
        "                     ../share/robocity from it)\n"
        "  --gles             draw with OpenGL ES 3.0, as on phones (default: OpenGL 3.3)\n"
        "  --mobile           play as on a phone: GLES, platform android, touch only (the mouse "
        "is\n"
        "                     one finger, keys off but the back key), a 1200x540 window\n"
        "  --mute             no sound (nothing is played on the audio device)\n"
        "  --fullscreen       start in fullscreen (F11 switches in the game)\n"
        "  --size WxH         the window's size (default: the size it closed at, else 1280x720)\n"
        "  --settings FILE    read the settings from FILE instead of the player's own\n"
        "  --help             show this list\n"
        "  --version          show the game's version\n"
        "\n"
        "An option's value may follow it or be joined to it by \"=\": --seed 7 or --seed=7.\n"
        "\n"
        "Exit status: 0 when every check held (or the game ended), 1 at a failed check or a\n"
        "bad line, 2 when a file cannot be read, an option is wrong or no window can open.\n"
        "\n"
        "Scenario limits, each refused with its line: a file of ",
        engine::describeBytes(kMaxScenarioBytes), ", a line of ",
        engine::describeBytes(kMaxLineBytes), ",\n", "frames up to ", kMaxFrames,
        ", seconds and until ... within up to ", kMaxSeconds, " s (and\n", kMaxFrames,
        " frames at the current dt), dt from ", kMinFrameSeconds, " s; echoed tokens are cut to ",
        kMaxEchoChars, "\ncharacters.\n");
}

// The line break is part of the text, so the caller prints it as it is.
std::string versionText() {
    return cat("robocity ", ROBOCITY_VERSION, "\n");
}

} // namespace app
