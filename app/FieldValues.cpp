// Literals for fields and arguments, and how values read in messages.
#include "app/FieldValues.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/Selector.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

namespace app {

using engine::cat;
using engine::FieldKind;
using engine::Value;

namespace {

// An empty `expected` is what marks a failure to callers, so only the message is filled in here.
LiteralResult fail(std::string message) {
    LiteralResult r;
    r.error = std::move(message);
    return r;
}

// Success is signalled by `expected` holding a value. With `skip` left out, all four flags are
// false and every axis gets compared.
LiteralResult found(Value v, std::array<bool, 4> skip = {}) {
    LiteralResult r;
    r.expected = Expectation{std::move(v), skip};
    return r;
}

// Reads `count` numbers, `*` allowed when wildcards are.
bool readNumbers(std::span<const Token> tokens, size_t count, bool allowWildcards, float* out,
                 std::array<bool, 4>& skip, std::string& error) {
    // Only a shortage is an error: tokens past `count` are left unread, so a caller that passes
    // more gets no complaint from here.
    if (tokens.size() < count) {
        error = cat("expected ", count, " numbers, found ", tokens.size());
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        // A quoted star is ordinary text, so it goes on to the number parse instead of counting as
        // a wildcard.
        if (allowWildcards && tokens[i].text == "*" && !tokens[i].isQuoted) {
            skip[i] = true;
            // The 0 is only a placeholder; the flag in `skip` keeps valueMatches from comparing
            // it. Reading `1 * 3` gives out = {1, 0, 3} and skip = {false, true, false, false}.
            out[i] = 0;
            continue;
        }
        std::optional<double> n = parseNumber(tokens[i].text);
        if (!n) {
            error = cat("expected a number, found \"", tokens[i].text, "\"");
            return false;
        }
        out[i] = static_cast<float>(*n);
    }
    return true;
}

// Quoting turns the keyword off, so an asset or template whose name really is none can still be
// written as "none" in quotes.
bool isNone(const Token& t) {
    return !t.isQuoted && t.text == "none";
}

// `kind` only decides which empty handle `none` becomes. For a selector, the handle type follows
// what was selected, so an Object field may yield a component handle; valueMatches evens that out
// by comparing the objects behind both.
LiteralResult readReference(FieldKind kind, const Token& token, const LiteralContext& context) {
    if (isNone(token)) {
        return found(kind == FieldKind::Object ? Value(engine::ObjectHandle{})
                                               : Value(engine::ComponentHandle{}));
    }
    if (!looksLikeSelector(token.text)) {
        return fail(cat("expected a selector or none for a reference, found \"", token.text, "\""));
    }
    Resolution r = resolveSelector(*context.world, token.text);
    if (!r.isFound()) return fail(r.error);
    // The component is tested first, so a target that carries both yields the more specific
    // handle.
    if (r.target.component) return found(r.target.component->handle());
    if (r.target.object) return found(r.target.object->handle());
    // Reached when the selector resolved but its target is neither a component nor an object,
    // which leaves nothing a handle could point to.
    return fail(cat(token.text, " selects a value, not an object"));
}

// Reduces either handle type to the scene object behind it. The result is null for a value that is
// no reference and for a handle that no longer resolves, so callers must check it before use.
engine::SceneObject* referencedObject(const Value& v) {
    if (const auto* o = std::get_if<engine::ObjectHandle>(&v))
        return engine::objectTable().resolve(o->handle);
    if (const auto* c = std::get_if<engine::ComponentHandle>(&v)) {
        engine::Component* component = engine::componentTable().resolve(c->handle);
        return component ? &component->object() : nullptr;
    }
    return nullptr;
}

bool isReference(const Value& v) {
    return std::holds_alternative<engine::ObjectHandle>(v) ||
           std::holds_alternative<engine::ComponentHandle>(v);
}

// The subtraction is done in double so that it adds no float rounding of its own. The bound is
// inclusive: 10 against 10.5 passes with a tolerance of 0.5. A NaN on either side makes the
// comparison false.
bool near(float expected, float actual, double tolerance) {
    return std::fabs(static_cast<double>(expected) - static_cast<double>(actual)) <= tolerance;
}

std::string number(float f) {
    return cat(f);
}

} // namespace

// These counts must agree with the ones readLiteral passes to readNumbers. A rotation takes 3
// although a quaternion stores four numbers, because it is written as Euler angles.
size_t literalTokenCount(FieldKind kind) {
    switch (kind) {
    case FieldKind::Vec2:
        return 2;
    case FieldKind::Vec3:
    case FieldKind::Quat:
        return 3;
    case FieldKind::Color:
        return 4;
    default:
        return 1;
    }
}

LiteralResult readLiteral(FieldKind kind, std::span<const Token> tokens,
                          const LiteralContext& context, bool allowWildcards) {
    // This guard has to come before `tokens[0]` is taken, since indexing an empty span is
    // undefined. Kinds of several numbers have their length checked later, in readNumbers.
    if (tokens.empty()) return fail(cat("a ", engine::fieldKindName(kind), " value is missing"));
    const Token& t = tokens[0];
    std::array<bool, 4> skip{};
    float n[4] = {};
    std::string error;
    switch (kind) {
    case FieldKind::Bool:
        if (std::optional<bool> b = parseBool(t.text)) return found(*b);
        return fail(cat("expected true or false, found \"", t.text, "\""));
    case FieldKind::Int:
        if (std::optional<int> i = parseInt(t.text)) return found(*i);
        return fail(cat("expected an integer, found \"", t.text, "\""));
    case FieldKind::Float:
        if (std::optional<double> d = parseNumber(t.text)) return found(static_cast<float>(*d));
        return fail(cat("expected a number, found \"", t.text, "\""));
    case FieldKind::String:
        return found(t.text);
    case FieldKind::Vec2:
        if (!readNumbers(tokens, 2, allowWildcards, n, skip, error)) return fail(error);
        return found(engine::Vec2{n[0], n[1]}, skip);
    case FieldKind::Vec3:
        if (!readNumbers(tokens, 3, allowWildcards, n, skip, error)) return fail(error);
        return found(engine::Vec3{n[0], n[1], n[2]}, skip);
    // Wildcards are refused whatever the caller allows: the three angles are merged into one
    // quaternion, so no single stored component stands for a skipped angle.
    case FieldKind::Quat:
        // A rotation is written as Euler degrees, as the scene files write it.
        if (!readNumbers(tokens, 3, false, n, skip, error)) return fail(error);
        return found(engine::Quat::fromEuler(n[0], n[1], n[2]));
    case FieldKind::Color:
        if (!readNumbers(tokens, 4, allowWildcards, n, skip, error)) return fail(error);
        return found(engine::Color{n[0], n[1], n[2], n[3]}, skip);
    case FieldKind::Object:
    case FieldKind::Component:
        return readReference(kind, t, context);
    case FieldKind::Asset:
        // `none` is stored as an empty name, which describeValue turns back into none.
        return found(engine::AssetName{isNone(t) ? std::string() : t.text});
    case FieldKind::Template: {
        if (isNone(t)) return found(engine::TemplateValue{});
        // `findTemplate` may be unset, as when ScenarioContext has no scene manager, and calling
        // an empty std::function throws. Without it every template name is reported as not found.
        const engine::Template* tmpl =
            context.findTemplate ? context.findTemplate(t.text) : nullptr;
        if (!tmpl) return fail(cat("no template named ", t.text));
        return found(engine::TemplateValue{tmpl});
    }
    case FieldKind::Call:
        return fail("a button binding cannot be written from a scenario");
    }
    return fail("unknown field kind");
}

// Wraps the single token in a one-element span and reuses readLiteral, so arguments and fields
// accept the same spelling. Wildcards are off because a call needs a definite value.
LiteralResult readArgument(const engine::ParamInfo& param, const Token& token,
                           const LiteralContext& context) {
    switch (param.kind) {
    case engine::ArgKind::None:
        return fail(cat("no argument is taken, found \"", token.text, "\""));
    case engine::ArgKind::Int:
        return readLiteral(FieldKind::Int, {&token, 1}, context, false);
    case engine::ArgKind::Float:
        return readLiteral(FieldKind::Float, {&token, 1}, context, false);
    case engine::ArgKind::Bool:
        return readLiteral(FieldKind::Bool, {&token, 1}, context, false);
    case engine::ArgKind::String:
        return readLiteral(FieldKind::String, {&token, 1}, context, false);
    case engine::ArgKind::Object: {
        LiteralResult r = readLiteral(FieldKind::Object, {&token, 1}, context, false);
        // readLiteral accepts any object or component, so the parameter's own requirement is
        // checked afterwards. If reading already failed, `expected` is empty and the reader's
        // message is passed on unchanged.
        if (r.expected && !engine::argumentFits(param, r.expected->value)) {
            return fail(cat(token.text, " has no ", engine::paramKindName(param)));
        }
        return r;
    }
    }
    return fail("unknown argument kind");
}

std::string describeValue(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return "nothing";
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return number(*f);
    // The token is marked as quoted so that a string containing spaces, or the text none, reads
    // differently from a bare word.
    if (const std::string* s = std::get_if<std::string>(&v)) return joinTokens({Token{*s, true}});
    if (const auto* v2 = std::get_if<engine::Vec2>(&v))
        return cat(number(v2->x), " ", number(v2->y));
    if (const auto* v3 = std::get_if<engine::Vec3>(&v)) {
        return cat(number(v3->x), " ", number(v3->y), " ", number(v3->z));
    }
    if (const auto* q = std::get_if<engine::Quat>(&v)) {
        // Converted back to Euler angles so that a message shows a rotation in the form
        // readLiteral accepts.
        const engine::Vec3 e = q->toEuler();
        return cat(number(e.x), " ", number(e.y), " ", number(e.z));
    }
    if (const auto* c = std::get_if<engine::Color>(&v)) {
        return cat(number(c->r), " ", number(c->g), " ", number(c->b), " ", number(c->a));
    }
    if (isReference(v)) {
        // A component is shown by the path of its object, and a handle that resolves to nothing
        // reads as none, just as an empty one does.
        engine::SceneObject* object = referencedObject(v);
        return object ? cat("object ", object->path()) : std::string("none");
    }
    if (const auto* t = std::get_if<engine::TemplateValue>(&v))
        return t->target ? t->target->name() : "none";
    if (const auto* a = std::get_if<engine::AssetName>(&v))
        return a->name.empty() ? "none" : a->name;
    return "?";
}

// For a Vec3, a skipped axis prints as a star instead of its placeholder 0, so an expectation read
// from `1 * 3` does not claim that 0 was wanted in the middle.
std::string describeExpectation(const Expectation& expected) {
    const auto* v3 = std::get_if<engine::Vec3>(&expected.value);
    if (!v3) return describeValue(expected.value);
    const float axes[3] = {v3->x, v3->y, v3->z};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += ' ';
        text += expected.skip[static_cast<size_t>(i)] ? "*" : number(axes[i]);
    }
    return text;
}

// Whether every number of a float, vector, rotation or colour is finite (true for other kinds).
bool isFinite(const Value& v) {
    const auto all = [](std::initializer_list<float> numbers) {
        return std::all_of(numbers.begin(), numbers.end(),
                           [](float f) { return std::isfinite(f); });
    };
    if (const float* f = std::get_if<float>(&v)) return std::isfinite(*f);
    if (const auto* a = std::get_if<engine::Vec2>(&v)) return all({a->x, a->y});
    if (const auto* a = std::get_if<engine::Vec3>(&v)) return all({a->x, a->y, a->z});
    if (const auto* a = std::get_if<engine::Quat>(&v)) return all({a->x, a->y, a->z, a->w});
    if (const auto* a = std::get_if<engine::Color>(&v)) return all({a->r, a->g, a->b, a->a});
    return true;
}

// Compares by the kind of the expected value; a found value of another kind is a mismatch, never
// converted. The exception is references, where object and component handles may be mixed.
bool valueMatches(const Expectation& expected, const Value& actual, double tolerance) {
    const Value& e = expected.value;
    // A NaN or infinite value found is lost whatever was expected, even on a skipped axis.
    if (!isFinite(actual)) return false;
    const auto& skip = expected.skip;
    // This must precede the plain equality at the end, where an object handle and a component
    // handle would differ by type alone. Two references that both resolve to null compare equal.
    if (isReference(e) && isReference(actual))
        return referencedObject(e) == referencedObject(actual);
    if (const float* f = std::get_if<float>(&e)) {
        if (const float* a = std::get_if<float>(&actual)) return near(*f, *a, tolerance);
        return false;
    }
    if (const auto* v = std::get_if<engine::Vec2>(&e)) {
        const auto* a = std::get_if<engine::Vec2>(&actual);
        // `a` is null when the found value is of another kind, so testing it first both rejects
        // the mismatch and guards the dereferences after it.
        return a && (skip[0] || near(v->x, a->x, tolerance)) &&
               (skip[1] || near(v->y, a->y, tolerance));
    }
    if (const auto* v = std::get_if<engine::Vec3>(&e)) {
        const auto* a = std::get_if<engine::Vec3>(&actual);
        return a && (skip[0] || near(v->x, a->x, tolerance)) &&
               (skip[1] || near(v->y, a->y, tolerance)) && (skip[2] || near(v->z, a->z, tolerance));
    }
    if (const auto* q = std::get_if<engine::Quat>(&e)) {
        const auto* a = std::get_if<engine::Quat>(&actual);
        // Rotations compare as the angle between them, in degrees.
        return a && engine::angle(*q, *a) <= std::max(tolerance, 0.01);
    }
    if (const auto* c = std::get_if<engine::Color>(&e)) {
        const auto* a = std::get_if<engine::Color>(&actual);
        return a && (skip[0] || near(c->r, a->r, tolerance)) &&
               (skip[1] || near(c->g, a->g, tolerance)) &&
               (skip[2] || near(c->b, a->b, tolerance)) && (skip[3] || near(c->a, a->a, tolerance));
    }
    if (const auto* t = std::get_if<engine::TemplateValue>(&e)) {
        const auto* a = std::get_if<engine::TemplateValue>(&actual);
        // Templates match by identity, not by name or content; two empty values match because both
        // targets are null.
        return a && a->target == t->target;
    }
    // What remains, such as bool, int, string and asset name, needs the same type and an exact
    // value; `tolerance` plays no part.
    return e == actual;
}

} // namespace app
