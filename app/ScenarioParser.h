// Reading scenario files: lines of tokens, and the literals a token can stand for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Token {
    std::string text;
    bool isQuoted = false; // "none" in quotes is the string, not the missing reference
};

struct ScenarioLine {
    int number = 0; // 1-based line in its file
    std::vector<Token> tokens;
};

struct TokenizeResult {
    std::vector<Token> tokens;
    std::string error; // empty when the line is well formed
};

// Blanks separate tokens; "..." with \" and \\ is one token; # outside quotes ends the line.
TokenizeResult tokenizeLine(std::string_view line);

struct ParsedScenario {
    std::vector<ScenarioLine> lines; // blank and comment-only lines are left out
    int errorLine = 0;               // 0 when every line is well formed
    std::string error;
};

ParsedScenario parseScenario(std::string_view text);

// Decimal numbers only: -3, 0.5, 1e-3 (no hexadecimal, inf or nan).
std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInt(std::string_view text);
std::optional<bool> parseBool(std::string_view text);
// index:N, the build index of a scene.
std::optional<int> parseBuildIndex(std::string_view text);
// ~TOL after a check.
std::optional<double> parseTolerance(std::string_view text);

// A token or a piece of a line as a message repeats it: cut to kMaxEchoChars characters, with
// "..." after a cut, so a line of megabytes gives a message of one line.
std::string echo(std::string_view text);

// Tokens back into one line of text, quoting where needed, for messages.
std::string joinTokens(const std::vector<Token>& tokens, size_t first = 0);

} // namespace app
