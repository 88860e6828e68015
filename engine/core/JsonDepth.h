// How deep a JSON text nests, found before any parser or reader walks it; where a byte of it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Settings files and sound recipes nest a few levels; anything past this is not one of them.
constexpr int kMaxJsonSettingsDepth = 32;

// The byte offset of the first '[' or '{' (outside strings) that opens level maxDepth + 1, or
// nullopt when the text stays within maxDepth levels. Scans only: the text need not be valid.
std::optional<size_t> findNestingPast(std::string_view json, int maxDepth);

// "line L, column C" of a 1-based byte offset into the text, as a JSON parser reports a fault's
// place (people look for a line and a column, not a byte).
std::string placeInText(std::string_view text, size_t byte);

} // namespace engine
