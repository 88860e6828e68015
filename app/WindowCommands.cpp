// The windowed replay's own commands, which a headless run refuses: screenshot, pause, the
// finger's tap, finger and drag, and the app's background and foreground.
#include "app/FrameDriver.h"
#include "app/ScenarioLimits.h"
#include "app/detail/BuiltinCommands.h"

#include <algorithm>
#include <cmath>

namespace app::detail {

using engine::cat;

namespace {

// The frame driver answers with a refusal text, empty when it accepted the call. Every refusal
// becomes Bad with that text as its message, so the commands here need no tests of their own for
// what the driver can do.
Outcome fromDriver(const std::string& refusal) {
    return refusal.empty() ? Outcome::ok() : Outcome::bad(refusal);
}

Outcome screenshot(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "screenshot FILE")) return *bad;
    // A quoted empty string passes the arity check, so it is caught here.
    if (args[0].text.empty()) return Outcome::bad("screenshot needs a file name");
    return fromDriver(context.frames.screenshot(args[0].text));
}

Outcome pause(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "pause S")) return *bad;
    std::optional<double> seconds = parseNumber(args[0].text);
    // Zero is accepted.
    if (!seconds || *seconds < 0)
        return Outcome::bad(cat("expected seconds from 0 up, found \"", args[0].text, "\""));
    return fromDriver(context.frames.pause(*seconds));
}

// x and y are written only when both tokens are numbers. Whether the point lies inside the window
// is left to the driver, which knows its size.
std::optional<Outcome> readPixel(const Token& xToken, const Token& yToken, float& x, float& y) {
    const std::optional<double> px = parseNumber(xToken.text), py = parseNumber(yToken.text);
    if (!px || !py)
        return Outcome::bad(cat("expected window pixels X Y, found \"", echo(xToken.text), "\" \"",
                                echo(yToken.text), "\""));
    x = static_cast<float>(*px);
    y = static_cast<float>(*py);
    return std::nullopt;
}

Outcome tap(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "tap X Y")) return *bad;
    float x = 0, y = 0;
    if (auto bad = readPixel(args[0], args[1], x, y)) return *bad;
    return fromDriver(context.frames.finger(FingerAction::Tap, x, y));
}

Outcome finger(ScenarioContext& context, CommandArgs args) {
    constexpr const char* kUsage = "finger down X Y | finger move X Y | finger up";
    // A loose check first, so that args[0] can be read; each phase then demands its exact count
    // below.
    if (auto bad = checkArity(args, 1, 3, kUsage)) return *bad;
    const std::string& phase = args[0].text;
    if (phase == "up") {
        if (auto bad = checkArity(args, 1, 1, kUsage)) return *bad;
        // The zeros are placeholders: the window lifts the finger where it last was.
        return fromDriver(context.frames.finger(FingerAction::Up, 0, 0));
    }
    if (phase != "down" && phase != "move")
        return Outcome::bad(cat("expected down, move or up, found \"", echo(phase), "\""));
    if (auto bad = checkArity(args, 3, 3, kUsage)) return *bad;
    float x = 0, y = 0;
    if (auto bad = readPixel(args[1], args[2], x, y)) return *bad;
    return fromDriver(
        context.frames.finger(phase == "down" ? FingerAction::Down : FingerAction::Move, x, y));
}

// Down at the start, one even step a frame for S seconds, then up: the finger's path is the
// frames', so a joystick sees it move as under a player's thumb.
Outcome drag(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 5, 5, "drag X1 Y1 X2 Y2 S")) return *bad;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (auto bad = readPixel(args[0], args[1], x1, y1)) return *bad;
    if (auto bad = readPixel(args[2], args[3], x2, y2)) return *bad;
    const std::optional<double> seconds = parseNumber(args[4].text);
    if (!seconds || *seconds < 0 || *seconds > kMaxSeconds)
        return Outcome::bad(cat("expected seconds from 0 to ", kMaxSeconds, ", found \"",
                                echo(args[4].text), "\""));
    // Asked before the finger goes down, so a refusal here leaves no finger on the screen.
    if (auto bad = checkForeground(context)) return *bad;
    FrameDriver& frames = context.frames;
    if (std::string refused = frames.finger(FingerAction::Down, x1, y1); !refused.empty())
        return Outcome::bad(refused);
    // At least one step, so a drag of 0 seconds still moves to its end. At 60 frames a second, 0.5
    // seconds makes 30 steps.
    const long long steps =
        std::clamp<long long>(std::llround(*seconds / context.frameSeconds), 1, kMaxFrames);
    // The frame runs before the move, so the game sees the finger down at the start before it
    // travels. Counting from 1 brings t to exactly 1 on the last step; with 4 steps it is 0.25,
    // 0.5, 0.75, 1. A stopped replay leaves the loop early, and the finger is still lifted below.
    for (long long i = 1; i <= steps && !frames.isStopped(); ++i) {
        context.runFrame();
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (std::string refused =
                frames.finger(FingerAction::Move, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            !refused.empty())
            return Outcome::bad(refused);
    }
    // One more frame lets the game see the last move before the finger lifts.
    context.runFrame();
    return fromDriver(frames.finger(FingerAction::Up, 0, 0));
}

Outcome background(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 0, 0, "background")) return *bad;
    // true sends the app to the background, false in foreground brings it back. The window's
    // driver refuses a change to the state it is already in, so the two have to alternate.
    return fromDriver(context.frames.appState(true));
}

Outcome foreground(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 0, 0, "foreground")) return *bad;
    return fromDriver(context.frames.appState(false));
}

} // namespace

void registerWindowCommands(CommandTable& commands) {
    commands.add("screenshot", screenshot);
    commands.add("pause", pause);
    commands.add("tap", tap);
    commands.add("finger", finger);
    commands.add("drag", drag);
    commands.add("background", background);
    commands.add("foreground", foreground);
}

} // namespace app::detail
