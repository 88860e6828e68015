// Time commands: frames (with a check held after each), seconds and until.
#include "app/detail/BuiltinCommands.h"

#include "app/ScenarioLimits.h"
#include "engine/core/World.h"

namespace app::detail {

using engine::cat;

namespace {

// Frame times sum in floats; a microsecond of slack keeps "2 seconds" at 120 frames of 1/60 s.
constexpr double kClockSlack = 1e-6;
// Applies when until has no within clause; measured on the same unscaled clock as an explicit
// limit.
constexpr double kDefaultWithinSeconds = 30;

// Why S seconds cannot be run at the current dt, or nothing: beyond a day, or more frames than
// the runner takes in one line.
std::optional<Outcome> secondsProblem(const ScenarioContext& context, double s, const char* what) {
    if (s > kMaxSeconds)
        return Outcome::bad(cat(what, " ", s, " is more than ", kMaxSeconds, " s"));
    // The limit depends on dt: 60 s is 6000 frames at dt 0.01 but 600 at 0.1. Comparing as doubles
    // avoids converting a huge quotient to an integer.
    if (s / context.frameSeconds > static_cast<double>(kMaxFrames)) {
        return Outcome::bad(cat(what, " ", s, " at dt ", context.frameSeconds, " is more than ",
                                kMaxFrames, " frames"));
    }
    return std::nullopt;
}

// frames N [each CHECK...]: with a check, it must hold after every one of the N frames.
Outcome frames(ScenarioContext& context, CommandArgs args) {
    const bool hasCheck = args.size() >= 2 && args[1].text == "each" && !args[1].isQuoted;
    if (hasCheck && args.size() == 2)
        return Outcome::bad("each needs a check; usage: frames N [each CHECK...]");
    // With each, the arguments after it belong to the check, which judges their number itself.
    if (!hasCheck) {
        if (auto bad = checkArity(args, 1, 1, "frames N [each CHECK...]")) return *bad;
    }
    if (auto bad = checkForeground(context)) return *bad;
    std::optional<int> n = parseInt(args[0].text);
    if (!n || *n < 0 || *n > kMaxFrames)
        return Outcome::bad(cat("expected a number of frames from 0 to ", kMaxFrames, ", found \"",
                                echo(args[0].text), "\""));
    // With N at 0 the loop is skipped, so the command succeeds without evaluating its check.
    for (int i = 0; i < *n; ++i) {
        context.runFrame();
        if (!hasCheck) continue;
        // Drops N and each. A positive stream check uses up an entry each time, so "frames 3 each
        // log tick" needs three such entries.
        Outcome outcome = evaluateCheck(context, args.subspan(2));
        if (!outcome.isOk()) {
            if (outcome.kind == Outcome::Kind::Bad) return outcome;
            return Outcome::failed(cat("in frame ", i + 1, " of ", *n, ": ", outcome.message));
        }
        // Counts every passing evaluation, so five frames with a check add five.
        ++context.checkCount;
    }
    return Outcome::ok();
}

Outcome seconds(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "seconds S")) return *bad;
    std::optional<double> s = parseNumber(args[0].text);
    if (!s || *s < 0)
        return Outcome::bad(cat("expected seconds from 0 up, found \"", echo(args[0].text), "\""));
    if (auto bad = secondsProblem(context, *s, "seconds")) return *bad;
    if (auto bad = checkForeground(context)) return *bad;
    const double start = context.world.time().unscaledClock;
    // At least one frame runs, even for "seconds 0". Time is rounded up to whole frames: at dt
    // 0.25, "seconds 0.3" runs two.
    do {
        context.runFrame();
    } while (context.world.time().unscaledClock - start + kClockSlack < *s);
    return Outcome::ok();
}

Outcome until(ScenarioContext& context, CommandArgs args) {
    double within = kDefaultWithinSeconds;
    // Only an unquoted within in the last place but one starts the clause; quote the word to keep
    // it as part of a check's text.
    if (args.size() >= 2 && args[args.size() - 2].text == "within" &&
        !args[args.size() - 2].isQuoted) {
        std::optional<double> s = parseNumber(args.back().text);
        if (!s || *s < 0)
            return Outcome::bad(
                cat("expected seconds after within, found \"", echo(args.back().text), "\""));
        if (auto bad = secondsProblem(context, *s, "within")) return *bad;
        within = *s;
        args = args.first(args.size() - 2);
    }
    if (args.empty()) return Outcome::bad("until needs a check; usage: until CHECK... [within S]");
    if (auto bad = checkForeground(context)) return *bad;
    const double start = context.world.time().unscaledClock;
    while (true) {
        // Checked before the first frame, so a state that already holds costs no time.
        Outcome outcome = evaluateCheck(context, args);
        if (outcome.isOk()) {
            // Counted once, however many frames the wait took.
            ++context.checkCount;
            return outcome;
        }
        if (outcome.kind == Outcome::Kind::Bad) return outcome;
        // Tested after the check, so the state at the deadline still counts, and "within 0"
        // evaluates once without running a frame.
        if (context.world.time().unscaledClock - start + kClockSlack >= within) {
            return Outcome::failed(cat("not within ", within, " s: ", outcome.message));
        }
        context.runFrame();
    }
}

} // namespace

void registerTimeCommands(CommandTable& commands) {
    commands.add("frames", frames);
    commands.add("seconds", seconds);
    commands.add("until", until);
}

} // namespace app::detail
