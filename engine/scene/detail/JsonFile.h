// Reading content files: the file's text, and value kinds for messages.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/detail/JsonTree.h"

namespace engine::detail {

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& file);

// What a JSON value is, for "expected ..., found ..." messages: "string",
// "int", "float", "bool", "null", "object", "array of 2".
std::string describeJson(JsonValue value);

} // namespace engine::detail
