// The scenario tokenizer and the literal readers: quotes, escapes, comments, numbers and bad
// tokens.
#include "app/ScenarioParser.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// One line and what it must give. A row that leaves error out keeps "" and is checked for its
// tokens; a row with an error is checked for that alone, so its token list stays {}.
struct TokenCase {
    const char* line;
    std::vector<std::string> tokens; // "'x" marks a quoted token
    const char* error = "";          // the start of the error, when the line is bad
};

// Folds isQuoted into the text, so one vector comparison checks both: a quoted empty token becomes
// "'", which differs from having no token.
std::vector<std::string> spell(const std::vector<Token>& tokens) {
    std::vector<std::string> out;
    for (const Token& t : tokens)
        out.push_back(t.isQuoted ? "'" + t.text : t.text);
    return out;
}

TEST(ScenarioParser, tokenizesLines) {
    const TokenCase cases[] = {
        {"", {}},
        {"   \t  ", {}},
        {"# only a comment", {}},
        {"frames 10", {"frames", "10"}},
        {"  frames\t10  ", {"frames", "10"}},
        {"frames 10 # then wait", {"frames", "10"}},
        {"frames 10# no blank before it", {"frames", "10"}},
        {"expect log \"Currlevelindex 3\"", {"expect", "log", "'Currlevelindex 3"}},
        {"set name:A>T.text \"\"", {"set", "name:A>T.text", "'"}},
        {"expect log \"a # b\" # comment", {"expect", "log", "'a # b"}},
        {"expect log \"say \\\"hi\\\"\"", {"expect", "log", "'say \"hi\""}},
        {"expect log \"back\\\\slash\"", {"expect", "log", "'back\\slash"}},
        {"load \"The City 1\"", {"load", "'The City 1"}},
        {"load index:2", {"load", "index:2"}},
        {"expect position name:robot 1 -2.5 1e-3 ~0.01",
         {"expect", "position", "name:robot", "1", "-2.5", "1e-3", "~0.01"}},
        {"line\r", {"line"}},
        {"expect log \"open", {}, "unterminated quote"},
        {"expect log \"ends in a backslash\\", {}, "unterminated quote"},
        {"expect log \"bad \\n escape\"", {}, "unknown escape \\n"},
        {"expect log \"a\"b", {}, "text right after a closing quote: b"},
        {"expect log ab\"c\"", {}, "a quote inside a token: ab\"c\""},
    };
    for (const TokenCase& c : cases) {
        TokenizeResult r = tokenizeLine(c.line);
        // The first character decides: an empty string holds only its terminator, which reads as
        // false, so the row counts as a good line.
        if (*c.error) {
            EXPECT_TRUE(r.error.starts_with(c.error)) << c.line << " gave \"" << r.error << "\"";
        } else {
            EXPECT_EQ(r.error, "") << c.line;
            EXPECT_EQ(spell(r.tokens), c.tokens) << c.line;
        }
    }
}

TEST(ScenarioParser, numbersLinesAndStopsAtTheFirstBadLine) {
    ParsedScenario ok = parseScenario("# header\n\nload Main\r\n  # note\nframes 2\n");
    EXPECT_EQ(ok.error, "");
    ASSERT_EQ(ok.lines.size(), 2u);
    EXPECT_EQ(ok.lines[0].number, 3);
    EXPECT_EQ(ok.lines[1].number, 5);
    EXPECT_EQ(ok.lines[1].tokens[1].text, "2");

    ParsedScenario bad = parseScenario("load Main\nframes 2\nexpect log \"oops\nframes 1");
    EXPECT_EQ(bad.errorLine, 3);
    EXPECT_TRUE(bad.error.starts_with("unterminated quote")) << bad.error;
}

TEST(ScenarioParser, readsNumbersAndRefusesTheRest) {
    // An expected {} is an empty optional, a refusal. 1e999 is beyond a double's range and is
    // refused rather than read as infinity; +-1 shows that a plus may not be followed by a second
    // sign.
    const std::pair<const char*, std::optional<double>> numbers[] = {
        {"0", 0.0},    {"-3", -3.0}, {"0.5", 0.5}, {"1e-3", 1e-3}, {"+2", 2.0},
        {".25", 0.25}, {"", {}},     {"abc", {}},  {"1.5x", {}},   {"inf", {}},
        {"nan", {}},   {"0x10", {}}, {"--1", {}},  {"+-1", {}},    {"1e999", {}},
    };
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(parseNumber(text), expected) << text;

    // 7.0 and 1e3 have whole values but are not spelled as integers; 99999999999 does not fit a
    // 32-bit int and must be refused, not wrapped.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"7", 7}, {"-7", -7}, {"+7", 7}, {"7.0", {}}, {"1e3", {}}, {"99999999999", {}}, {"", {}},
    };
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(parseInt(text), expected) << text;

    EXPECT_EQ(parseBool("true"), true);
    EXPECT_EQ(parseBool("false"), false);
    EXPECT_EQ(parseBool("True"), std::nullopt);
    EXPECT_EQ(parseBool("1"), std::nullopt);

    EXPECT_EQ(parseBuildIndex("index:2"), 2);
    EXPECT_EQ(parseBuildIndex("index:-1"), std::nullopt);
    EXPECT_EQ(parseBuildIndex("index:"), std::nullopt);
    EXPECT_EQ(parseBuildIndex("2"), std::nullopt);

    EXPECT_EQ(parseTolerance("~0.5"), 0.5);
    EXPECT_EQ(parseTolerance("~-1"), std::nullopt);
    EXPECT_EQ(parseTolerance("0.5"), std::nullopt);
}

TEST(ScenarioParser, joinedTokensReadBackTheSame) {
    // Six tokens, three of them quoted: one with escaped quotes, blanks and a #, one empty, one
    // with a backslash. Each would read back differently if joinTokens dropped its quotes or
    // escapes.
    const char* line = "expect log \"a \\\"quoted\\\" # line\" plain \"\" \"back\\\\slash\"";
    TokenizeResult first = tokenizeLine(line);
    ASSERT_EQ(first.error, "");
    TokenizeResult again = tokenizeLine(joinTokens(first.tokens));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(spell(again.tokens), spell(first.tokens));
}

} // namespace
} // namespace app
