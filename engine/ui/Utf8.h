// The game's one UTF-8 decoder, for drawing, measuring and cutting labels: one code point at a
// time, or whole strings both ways.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at `pos`, advancing `pos` past it. A malformed or truncated
// sequence, an overlong form or a surrogate reads as U+FFFD and skips one byte,
// so every byte string decodes without faults. `pos` must be < text.size().
char32_t nextCodepoint(std::string_view text, size_t& pos);

bool isValidUtf8(std::string_view text);
size_t codepointCount(std::string_view text);
// The whole text by nextCodepoint, so a broken string still shows something.
std::u32string decodeUtf8(std::string_view text);
// Code points beyond U+10FFFF and surrogates, which no decoded text holds, come out as U+FFFD.
std::string encodeUtf8(std::u32string_view text);

} // namespace engine
