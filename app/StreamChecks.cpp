// Checks of the ordered streams (log, analytics, ads, addresses, sounds) and the mark command.
#include "app/detail/BuiltinCommands.h"

#include <functional>

#include "engine/core/Value.h"

namespace app::detail {

using engine::cat;

namespace {

using Match = std::function<bool(const std::string& entry)>;

// One row of the table in registerStreamChecks. streamCheck is driven by these fields alone, so a
// new check on an existing stream needs only a new row.
struct StreamForm {
    const char* check;
    // A pointer to member, because the rows are shared while the cursor belongs to the context of
    // each call.
    StreamCursor ScenarioContext::*cursor;
    const char* what; // for messages: "log line", "analytics event", ...
    enum class Kind { Exact, Prefix, Containing, AdCall } kind;
    // Turns the result round: a match after the cursor then fails the check, and the cursor stays
    // put.
    bool isNegative;
};

// Up to three entries after the cursor, so a failure shows what came instead.
std::string recent(const StreamCursor& cursor) {
    const auto& entries = *cursor.entries;
    if (cursor.position >= entries.size()) return "nothing after the cursor";
    std::string text;
    // With 9 entries and the cursor at 4, entries 4 to 6 are written out, followed by "and 2
    // more".
    const size_t end = std::min(entries.size(), cursor.position + 3);
    for (size_t i = cursor.position; i < end; ++i) {
        if (!text.empty()) text += ", ";
        text += joinTokens({Token{entries[i], true}});
    }
    if (end < entries.size()) text += cat(" and ", entries.size() - end, " more");
    return text;
}

// The clip of `expect sound`: an asset name, or a selector of a field holding one.
std::optional<Outcome> clipName(ScenarioContext& context, const Token& token, std::string& name) {
    // Quoting forces the text to be taken as an asset name even where it looks like a selector.
    if (token.isQuoted || !looksLikeSelector(token.text)) {
        name = token.text;
        return std::nullopt;
    }
    Resolution r = context.resolve(token);
    if (!r.isFound()) return fromResolution(r);
    // A target that is an object has no slot to read, so an empty Value takes its place.
    const engine::Value v = r.target.slot ? r.target.slot->read() : engine::Value{};
    if (const auto* asset = std::get_if<engine::AssetName>(&v))
        name = asset->name;
    else if (const auto* text = std::get_if<std::string>(&v))
        name = *text;
    else
        return Outcome::bad(cat(token.text, " does not hold a clip"));
    return std::nullopt;
}

// Builds a matcher from the form, then scans from the stream's cursor. A positive match moves the
// cursor just past the entry found, so checks follow the order of the stream: with entries A, B,
// C, "expect log B" passes, and "expect log A" after it fails.
Outcome streamCheck(ScenarioContext& context, CommandArgs args, const StreamForm& form) {
    if (args.empty()) return Outcome::bad(cat("expect ", form.check, " needs its text"));
    std::string text;
    Match match;
    if (form.kind == StreamForm::Kind::AdCall) {
        if (auto bad = checkArity(args, 1, 2, cat("expect ", form.check, " CALL [ARG]").c_str()))
            return *bad;
        text = args.size() == 2 ? cat(args[0].text, " ", args[1].text) : args[0].text;
        // Without ARG any argument matches: "ShowBanner" matches "ShowBanner 0".
        match = args.size() == 2 ? Match([text](const std::string& e) { return e == text; })
                                 : Match([call = args[0].text](const std::string& e) {
                                       // The added space keeps "ShowBanner" from matching a longer
                                       // call name such as "ShowBannerTop".
                                       return e == call || e.starts_with(call + " ");
                                   });
    } else {
        // Sounds are told apart by their cursor, since their text is a single clip that may have
        // to be read from a field.
        if (form.cursor == &ScenarioContext::sounds) {
            if (auto bad = checkArity(args, 1, 1, cat("expect ", form.check, " CLIP").c_str()))
                return *bad;
            if (auto bad = clipName(context, args[0], text)) return *bad;
        } else {
            // Words are joined with single spaces, so a message of several words can be written
            // without quotes.
            for (size_t i = 0; i < args.size(); ++i)
                text += (i ? " " : "") + args[i].text;
        }
        switch (form.kind) {
        case StreamForm::Kind::Prefix:
            match = [text](const std::string& e) { return e.starts_with(text); };
            break;
        case StreamForm::Kind::Containing:
            match = [text](const std::string& e) { return e.find(text) != std::string::npos; };
            break;
        // Exact forms end up here; AdCall was dealt with in the branch above.
        default:
            match = [text](const std::string& e) { return e == text; };
            break;
        }
    }
    // Held by reference, so that moving the position below changes the context's own cursor.
    StreamCursor& cursor = context.*form.cursor;
    const auto& entries = *cursor.entries;
    for (size_t i = cursor.position; i < entries.size(); ++i) {
        if (!match(entries[i])) continue;
        if (form.isNegative) {
            return Outcome::failed(cat("expected no ", form.what, " ",
                                       joinTokens({Token{text, true}}), ", found ",
                                       joinTokens({Token{entries[i], true}})));
        }
        // Entries skipped on the way to the match are passed over as well. A failed check leaves
        // the cursor alone, so until can repeat it and scan the same entries together with new
        // ones.
        cursor.position = i + 1;
        return Outcome::ok();
    }
    if (form.isNegative) return Outcome::ok();
    return Outcome::failed(cat("expected ", form.what, " ", joinTokens({Token{text, true}}),
                               ", found ", recent(cursor)));
}

} // namespace

void registerStreamChecks(CommandTable& commands, CommandTable& checks) {
    using K = StreamForm::Kind;
    // Static because the registered lambdas keep references to these rows and run after this
    // function has returned.
    static const StreamForm forms[] = {
        {"log", &ScenarioContext::log, "log line", K::Exact, false},
        {"no-log", &ScenarioContext::log, "log line", K::Exact, true},
        {"analytics", &ScenarioContext::analytics, "analytics event", K::Exact, false},
        {"no-analytics", &ScenarioContext::analytics, "analytics event", K::Exact, true},
        {"analytics-prefix", &ScenarioContext::analytics, "analytics event starting with",
         K::Prefix, false},
        {"ad", &ScenarioContext::ads, "ad request", K::AdCall, false},
        {"no-ad", &ScenarioContext::ads, "ad request", K::AdCall, true},
        {"url", &ScenarioContext::urls, "address starting with", K::Prefix, false},
        {"no-url", &ScenarioContext::urls, "address starting with", K::Prefix, true},
        {"url-containing", &ScenarioContext::urls, "address containing", K::Containing, false},
        {"sound", &ScenarioContext::sounds, "sound", K::Exact, false},
        {"no-sound", &ScenarioContext::sounds, "sound", K::Exact, true},
    };
    for (const StreamForm& form : forms) {
        checks.add(form.check,
                   [&form](ScenarioContext& c, CommandArgs a) { return streamCheck(c, a, form); });
    }
    // Moves all five cursors together, so that a later no-log or no-ad looks only at what comes
    // after the mark.
    commands.add("mark", [](ScenarioContext& c, CommandArgs args) {
        if (auto bad = checkArity(args, 0, 0, "mark")) return *bad;
        for (StreamCursor* cursor : {&c.log, &c.analytics, &c.ads, &c.urls, &c.sounds})
            cursor->markEnd();
        return Outcome::ok();
    });
}

} // namespace app::detail
