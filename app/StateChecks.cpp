// Checks of the state: field values, activity, sameness, enabled flags, counts, the store, the
// scene, the time scale, quitting.
#include "app/detail/BuiltinCommands.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"

namespace app::detail {

using engine::cat;

namespace {

// The default for checkValue and timescale when a line gives no ~TOL. Float fields need some
// slack: 0.1 held as a float and widened to double is about 0.1000000015, which would miss an
// exact comparison with a parsed 0.1.
constexpr double kValueTolerance = 1e-4;

// Serves both active and active-in-scene; inScene picks the query and the wording. Here and in the
// other checks, Bad means the line itself cannot be used, while failed means the state differs.
// The until command retries a failed check but stops at once on Bad.
Outcome active(ScenarioContext& context, CommandArgs args, bool inScene) {
    if (auto bad = checkArity(args, 2, 2,
                              inScene ? "expect active-in-scene SELECTOR BOOL"
                                      : "expect active SELECTOR BOOL")) {
        return *bad;
    }
    bool expected = false;
    // Read before the selector is resolved, so a malformed BOOL is reported whatever the scene
    // holds at that moment.
    if (auto bad = readBool(args[1], expected)) return *bad;
    engine::SceneObject* object = nullptr;
    if (Outcome o = objectOf(context, args[0], object); !o.isOk()) return o;
    const bool found = inScene ? object->isActiveInScene() : object->activeSelf();
    if (found == expected) return Outcome::ok();
    return Outcome::failed(cat("expected ", args[0].text,
                               inScene ? " active-in-scene " : " active ", boolText(expected),
                               ", found ", boolText(found)));
}

// Compares pointers, so two objects that merely look alike do not pass. Both sides go through
// objectOf, so either may be a component or a bound reference, which stands for the object behind
// it.
Outcome same(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "expect same SELECTOR OTHER")) return *bad;
    engine::SceneObject* a = nullptr;
    engine::SceneObject* b = nullptr;
    if (Outcome o = objectOf(context, args[0], a); !o.isOk()) return o;
    if (Outcome o = objectOf(context, args[1], b); !o.isOk()) return o;
    if (a == b) return Outcome::ok();
    return Outcome::failed(cat("expected ", args[0].text, " and ", args[1].text,
                               " to be the same object, found ", a->path(), " and ", b->path()));
}

Outcome enabled(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 3, 3, "expect enabled SELECTOR Component BOOL")) return *bad;
    bool expected = false;
    if (auto bad = readBool(args[2], expected)) return *bad;
    // An unknown type name is Bad, since waiting cannot mend it. A known type that the object
    // lacks is only a failure further down, so until goes on checking in case the component
    // appears.
    const engine::TypeInfo* type = engine::registry().find(args[1].text);
    if (!type) return Outcome::bad(cat("unknown component type ", args[1].text));
    engine::SceneObject* object = nullptr;
    if (Outcome o = objectOf(context, args[0], object); !o.isOk()) return o;
    engine::Component* component = object->findComponent(*type);
    if (!component) return Outcome::failed(cat("no ", args[1].text, " on ", object->path()));
    if (component->isEnabled() == expected) return Outcome::ok();
    return Outcome::failed(cat("expected ", args[1].text, " on ", args[0].text, " enabled ",
                               boolText(expected), ", found ", boolText(component->isEnabled())));
}

Outcome count(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "expect count tag:TAG N")) return *bad;
    // Only the tag form can be counted; a selector of another form is refused here rather than
    // looked up as a tag.
    if (!args[0].text.starts_with("tag:")) {
        return Outcome::bad(cat("expect count takes tag:TAG, found \"", args[0].text, "\""));
    }
    std::optional<int> expected = parseInt(args[1].text);
    if (!expected) return Outcome::bad(cat("expected a count, found \"", args[1].text, "\""));
    // Dropping four characters leaves the bare tag: "tag:Enemy" asks for "Enemy". The prefix test
    // above guarantees that the text is long enough for substr.
    const int found = context.world.countByTag(std::string_view(args[0].text).substr(4));
    if (found == *expected) return Outcome::ok();
    return Outcome::failed(
        cat("expected ", *expected, " active objects with ", args[0].text, ", found ", found));
}

Outcome storeCheck(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "expect store KEY N | expect store KEY absent"))
        return *bad;
    const std::string& key = args[0].text;
    const bool has = context.store.hasKey(key);
    // getInt is asked only for a key that exists, so messages can tell a missing key from a stored
    // number.
    const std::string found =
        has ? std::to_string(context.store.getInt(key)) : std::string("absent");
    // Only the bare word is the keyword. A quoted "absent" falls through to the integer parse
    // below.
    if (args[1].text == "absent" && !args[1].isQuoted) {
        if (!has) return Outcome::ok();
        return Outcome::failed(cat("expected store ", key, " absent, found ", found));
    }
    std::optional<int> expected = parseInt(args[1].text);
    if (!expected)
        return Outcome::bad(cat("expected an integer or absent, found \"", args[1].text, "\""));
    // A missing key never passes for a number: with no "coins" key, "expect store coins 0" fails
    // and reports absent.
    if (has && context.store.getInt(key) == *expected) return Outcome::ok();
    return Outcome::failed(cat("expected store ", key, " ", *expected, ", found ", found));
}

Outcome scene(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "expect scene NAME | expect scene index:N")) return *bad;
    if (!context.sceneManager) return Outcome::bad("no content folder: no scene is ever active");
    const std::string name = context.sceneManager->activeSceneName();
    const int index = context.sceneManager->activeSceneBuildIndex();
    // An empty name means that no scene is active; both forms below test for it, so neither can
    // pass in that state.
    const std::string found =
        name.empty() ? std::string("no scene") : cat(name, " (index:", index, ")");
    // Quoting decides the form: index:2 asks for build index 2, while the same text in quotes is
    // compared as a scene name.
    if (!args[0].isQuoted && args[0].text.starts_with("index:")) {
        std::optional<int> expected = parseBuildIndex(args[0].text);
        if (!expected)
            return Outcome::bad(
                cat("bad build index \"", args[0].text, "\" (index:N, N from 0 up)"));
        if (!name.empty() && index == *expected) return Outcome::ok();
    } else if (!name.empty() && name == args[0].text) {
        return Outcome::ok();
    }
    return Outcome::failed(cat("expected scene ", args[0].text, ", found ", found));
}

Outcome timescale(ScenarioContext& context, CommandArgs args) {
    double tolerance = kValueTolerance;
    // The tolerance must come off before the arity check: "0.5 ~0.01" is two arguments until ~0.01
    // is removed, and only one is allowed.
    if (auto bad = takeTolerance(args, tolerance)) return *bad;
    if (auto bad = checkArity(args, 1, 1, "expect timescale VALUE [~TOL]")) return *bad;
    std::optional<double> expected = parseNumber(args[0].text);
    if (!expected) return Outcome::bad(cat("expected a number, found \"", args[0].text, "\""));
    const float found = context.world.time().timeScale;
    // The bound is inclusive: with "0.5 ~0.25" a scale of 0.75 passes and 0.8 fails.
    if (std::fabs(found - *expected) <= tolerance) return Outcome::ok();
    return Outcome::failed(cat("expected timescale ", *expected, ", found ", found));
}

Outcome quit(ScenarioContext&, CommandArgs args) {
    if (auto bad = checkArity(args, 0, 0, "expect quit")) return *bad;
    // The request is read from the engine's recordings, not from the scenario context, which is
    // why that parameter has no name.
    if (engine::recordings().quitRequested) return Outcome::ok();
    return Outcome::failed("expected the game to have asked to quit, found it did not");
}

} // namespace

// Strips a trailing ~TOL; Bad when it is malformed.
std::optional<Outcome> takeTolerance(CommandArgs& args, double& tolerance) {
    // Nothing is returned both when there is no tolerance and when one was taken, so callers only
    // have to handle the error. Without one, the default they passed in stays as it was. A quoted
    // "~5" counts as an ordinary value.
    if (args.empty() || !args.back().text.starts_with('~') || args.back().isQuoted)
        return std::nullopt;
    std::optional<double> t = parseTolerance(args.back().text);
    if (!t)
        return Outcome::bad(
            cat("bad tolerance \"", args.back().text, "\" (~ and a number from 0 up)"));
    tolerance = *t;
    // args is a view passed by reference, so this shortens the caller's range and leaves the
    // tokens themselves alone.
    args = args.first(args.size() - 1);
    return std::nullopt;
}

// The object a check is about: an object, a component's carrier, or a bound reference.
Outcome objectOf(ScenarioContext& context, const Token& token, engine::SceneObject*& object) {
    Resolution r = context.resolve(token);
    if (!r.isFound()) return fromResolution(r);
    if (r.target.object) {
        object = r.target.object;
        return Outcome::ok();
    }
    // A target without an object is a field slot. An object or component reference that gets this
    // far is unbound, which is a failure because it may be bound later. A field of another kind
    // can never name an object, so that is Bad.
    const engine::FieldKind kind = r.target.slot->field->kind;
    if (kind == engine::FieldKind::Object || kind == engine::FieldKind::Component) {
        return Outcome::failed(
            cat("no match for ", token.text, " (", r.target.slot->label, " is unbound)"));
    }
    return Outcome::bad(
        cat(token.text, " selects a ", engine::fieldKindName(kind), ", not an object"));
}

// Resolves the selector to a field slot, reads the expected value according to that field's kind,
// then compares it with the slot's current value. It is not in the table filled below, because its
// line starts with a selector instead of a check's name.
Outcome checkValue(ScenarioContext& context, CommandArgs args) {
    double tolerance = kValueTolerance;
    if (auto bad = takeTolerance(args, tolerance)) return *bad;
    if (args.size() < 2) return Outcome::bad("usage: expect SELECTOR VALUE... [~TOL]");
    Resolution r = context.resolve(args[0]);
    if (!r.isFound()) return fromResolution(r);
    if (!r.target.slot) {
        return Outcome::bad(cat(
            args[0].text, " selects an object, not a value (expect active, position or same?)"));
    }
    const FieldSlot& slot = *r.target.slot;
    if (slot.isWholeArray())
        return Outcome::bad(
            cat(slot.label, " is an array: check one entry, as ", args[0].text, "[0]"));
    const engine::FieldKind kind = slot.field->kind;
    // The field's kind fixes how many tokens its value takes. The selector is not counted, hence
    // the size less one: for a kind that needs three, "SELECTOR 1 2" is refused with "found 2".
    const size_t needed = literalTokenCount(kind);
    if (args.size() - 1 != needed) {
        return Outcome::bad(cat(slot.label, " is a ", engine::fieldKindName(kind), ": it takes ",
                                needed, needed == 1 ? " value" : " values", ", found ",
                                args.size() - 1));
    }
    LiteralResult literal = readLiteral(kind, args.subspan(1), context.literals(), true);
    if (!literal.expected) {
        // An OTHER that matches nothing yet may match later: until keeps waiting.
        const bool isMissingTarget = literal.error.starts_with("no match for ");
        // The test above relies on the wording of readLiteral's error. If the "no match for "
        // opening changed, a target that has yet to appear would become Bad and end an until at
        // once.
        std::string message = cat(slot.label, ": ", literal.error);
        return isMissingTarget ? Outcome::failed(literal.error) : Outcome::bad(message);
    }
    const engine::Value found = slot.read();
    // The tolerance goes along for whatever kind was read; valueMatches decides how it applies.
    if (valueMatches(*literal.expected, found, tolerance)) return Outcome::ok();
    return Outcome::failed(cat("expected ", args[0].text, " = ",
                               describeExpectation(*literal.expected), ", found ",
                               describeValue(found)));
}

void registerStateChecks(CommandTable& checks) {
    // A table entry takes only a context and arguments, so the two activity checks are wrapped to
    // fix inScene.
    checks.add("active", [](ScenarioContext& c, CommandArgs a) { return active(c, a, false); });
    checks.add("active-in-scene",
               [](ScenarioContext& c, CommandArgs a) { return active(c, a, true); });
    checks.add("same", same);
    checks.add("enabled", enabled);
    checks.add("count", count);
    checks.add("store", storeCheck);
    checks.add("scene", scene);
    checks.add("timescale", timescale);
    checks.add("quit", quit);
}

} // namespace app::detail
