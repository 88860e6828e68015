// Interned names and tags: scene objects keep a small id, and copies copy the id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using NameId = uint32_t;

// Id 0 is the empty string. Interned strings live as long as the process.
NameId internName(std::string_view text);
// The id if `text` was ever interned, else kUnknownName (no object carries it then).
constexpr NameId kUnknownName = 0xFFFFFFFFu;
NameId lookupName(std::string_view text);
const std::string& nameOf(NameId id);

} // namespace engine
