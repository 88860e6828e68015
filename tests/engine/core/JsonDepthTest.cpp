// The nesting scan that readers run before they parse: brackets in strings do not count.
#include "engine/core/JsonDepth.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(JsonDepth, FindsTheFirstBracketPastTheLimitOutsideStrings) {
    struct Case {
        std::string text;
        std::optional<size_t> at;
    };
    const Case cases[] = {
        {R"({"a": [1, 2]})", std::nullopt},
        {R"({"a": [[1]]})", 7},
        {R"({"a": "[[[[", "b": 1})", std::nullopt},
        {R"({"a": "\"[[[", "b": 1})", std::nullopt},
        {R"({"a": "\\", "b": [[2]]})", 18},
        {"[][][][]", std::nullopt},
        {"[[[", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::findNestingPast(c.text, 2), c.at) << c.text;
}

} // namespace
