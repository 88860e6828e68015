// Field values in scenarios: reading literals for a field's kind, describing and comparing values.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/ScenarioParser.h"
#include "engine/core/Registry.h"
#include "engine/core/Value.h"

namespace engine {
class Template;
class World;
} // namespace engine

namespace app {

// What a literal may refer to: objects of the world, templates of the loaded content.
struct LiteralContext {
    const engine::World* world = nullptr;
    std::function<const engine::Template*(std::string_view name)> findTemplate;
};

// How many tokens a literal of this kind takes: 3 for a vector or a rotation, 4 for a colour.
size_t literalTokenCount(engine::FieldKind kind);

// A value to compare with: `*` in a vector leaves that axis unchecked.
struct Expectation {
    engine::Value value;
    std::array<bool, 4> skip{};
};

struct LiteralResult {
    std::optional<Expectation> expected;
    std::string error;
};

// Reads literalTokenCount(kind) tokens. A reference takes a selector or `none`.
LiteralResult readLiteral(engine::FieldKind kind, std::span<const Token> tokens,
                          const LiteralContext& context, bool allowWildcards);
// A value for one parameter of an operation, from one token; a selector passes that
// object (or transform), or for a component parameter that component.
LiteralResult readArgument(const engine::ParamInfo& param, const Token& token,
                           const LiteralContext& context);

// 3, 0.5, true, "text", (1, 2, 3), the object's path, none.
std::string describeValue(const engine::Value& value);
std::string describeExpectation(const Expectation& expected);

// Floats and vectors within `tolerance`; a component reference counts as its object.
bool valueMatches(const Expectation& expected, const engine::Value& found, double tolerance);

} // namespace app
