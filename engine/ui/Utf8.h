// Reading UTF-8 text one code point at a time, for drawing and measuring labels.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at `pos`, advancing `pos` past it. A malformed or truncated
// sequence, an overlong form or a surrogate reads as U+FFFD and skips one byte,
// so every byte string decodes without faults. `pos` must be < text.size().
char32_t nextCodepoint(std::string_view text, size_t& pos);

bool isValidUtf8(std::string_view text);
size_t codepointCount(std::string_view text);

} // namespace engine
