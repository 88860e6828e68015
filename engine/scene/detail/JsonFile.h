// Value kinds of content files, for messages.
#pragma once

#include <string>

#include "engine/scene/detail/JsonTree.h"

namespace engine::detail {

// What a JSON value is, for "expected ..., found ..." messages: "string",
// "int", "float", "bool", "null", "object", "array of 2".
std::string describeJson(JsonValue value);

} // namespace engine::detail
