// Tokenizing scenario lines and reading literals.
#include "app/ScenarioParser.h"

#include <charconv>

#include "app/ScenarioLimits.h"
#include "engine/core/Decimal.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace app {

namespace {
// Turns scenario text into numbered lines of tokens, and single tokens into numbers, booleans,
// build indexes or tolerances. parseScenario cuts the text at newlines and gives each piece to
// tokenizeLine, stopping at the first malformed line with its number. The literal readers run
// later, on one token's text, and answer nullopt instead of an error, so the caller words the
// message. echo and joinTokens go the other way and make text for messages. No state is kept
// between calls.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool isDecimalStart(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}
} // namespace

TokenizeResult tokenizeLine(std::string_view line) {
    TokenizeResult result;
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.isQuoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the very end leaves closed false, so the line is reported as
                    // an unterminated quote.
                    if (i >= line.size()) break;
                    const char escaped = line[i++];
                    if (escaped != '"' && escaped != '\\') {
                        result.error = engine::cat("unknown escape \\", escaped,
                                                   " in quotes (only \\\" and \\\\ are escapes)");
                        return result;
                    }
                    token.text += escaped;
                    continue;
                }
                token.text += c;
            }
            if (!closed) {
                result.error = "unterminated quote: a closing \" is missing";
                return result;
            }
            // "a"b is almost always a forgotten blank; refusing it beats guessing.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                result.error =
                    engine::cat("text right after a closing quote: ", echo(line.substr(i)));
                return result;
            }
        } else {
            const size_t start = i;
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    result.error = engine::cat("a quote inside a token: ", echo(line.substr(start)),
                                               " (quote the whole token)");
                    return result;
                }
                ++i;
            }
            token.text = std::string(line.substr(start, i - start));
        }
        // An empty pair of quotes gets here too and gives a token with empty text, which isQuoted
        // tells apart from no token.
        result.tokens.push_back(std::move(token));
    }
    return result;
}

ParsedScenario parseScenario(std::string_view text) {
    ParsedScenario parsed;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (end - pos > kMaxLineBytes) {
            parsed.errorLine = number;
            parsed.error =
                engine::cat("the line is longer than ", engine::describeBytes(kMaxLineBytes));
            return parsed;
        }
        TokenizeResult line = tokenizeLine(text.substr(pos, end - pos));
        if (!line.error.empty()) {
            parsed.errorLine = number;
            parsed.error = std::move(line.error);
            return parsed;
        }
        // Skipped lines still raise number, so messages match the file. Each line kept has at
        // least one token, which lets runText take tokens[0] unchecked.
        if (!line.tokens.empty()) parsed.lines.push_back({number, std::move(line.tokens)});
        pos = end + 1;
    }
    return parsed;
}

std::optional<double> parseNumber(std::string_view text) {
    // The first character is checked here so that words such as "inf" or "nan" never reach the
    // decimal reader.
    if (text.empty() || !isDecimalStart(text[0])) return std::nullopt;
    // The engine's decimals take no leading '+', but a tester may write one.
    if (text[0] == '+') {
        text.remove_prefix(1);
        // Without this test "+-3" would lose its plus and pass as -3.
        if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    }
    return engine::parseDecimal(text);
}

std::optional<int> parseInt(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and is refused, and a value too large
    // for int comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<int> parseBuildIndex(std::string_view text) {
    constexpr std::string_view prefix = "index:";
    if (!text.starts_with(prefix)) return std::nullopt;
    std::optional<int> index = parseInt(text.substr(prefix.size()));
    if (!index || *index < 0) return std::nullopt;
    return index;
}

std::optional<double> parseTolerance(std::string_view text) {
    if (!text.starts_with('~')) return std::nullopt;
    std::optional<double> tolerance = parseNumber(text.substr(1));
    if (!tolerance || *tolerance < 0) return std::nullopt;
    return tolerance;
}

std::string echo(std::string_view text) {
    if (text.size() <= kMaxEchoChars) return std::string(text);
    // cut is the first byte left out, and the text is longer than the limit here, so text[cut]
    // exists. If a two-byte character has its second byte at cut, cut moves back by one and the
    // character is dropped whole.
    size_t cut = kMaxEchoChars;
    // Never inside a UTF-8 character: back up over its continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return engine::cat(text.substr(0, cut), "...");
}

std::string joinTokens(const std::vector<Token>& tokens, size_t first) {
    std::string text;
    for (size_t i = first; i < tokens.size(); ++i) {
        if (i > first) text += ' ';
        const Token& t = tokens[i];
        // Blanks, # and quotes would split or end a bare token. A token that was written in quotes
        // gets them back even when it could do without, since quoting changes its meaning.
        const bool needsQuotes =
            t.isQuoted || t.text.empty() || t.text.find_first_of(" \t#\"") != std::string::npos;
        if (!needsQuotes) {
            text += t.text;
            continue;
        }
        text += '"';
        for (char c : t.text) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
    }
    return text;
}

} // namespace app
