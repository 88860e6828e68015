// The nesting scan of JSON texts, and the line and column of a place in one.
#include "engine/core/JsonDepth.h"

#include <algorithm>

namespace engine {

// Scans text byte by byte without parsing it, once to find where brackets nest too deeply and once
// to turn a byte offset into a line and column. With maxDepth 2, "[[[" gives offset 2.
std::optional<size_t> findNestingPast(std::string_view json, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::string placeInText(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace engine
