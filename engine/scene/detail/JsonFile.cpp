// Value kinds of content files, for messages.
#include "engine/scene/detail/JsonFile.h"

#include "engine/core/Log.h"

namespace engine::detail {

// Names a parsed value's kind in the words that messages put after "found", with the length added
// for an array and a single "int" for both integer kinds, whatever their size.
std::string describeJson(JsonValue value) {
    switch (value.kind()) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Bool:
        return "bool";
    case JsonValue::Kind::Int:
    case JsonValue::Kind::Unsigned:
        return "int";
    case JsonValue::Kind::Float:
        return "float";
    case JsonValue::Kind::String:
        return "string";
    case JsonValue::Kind::Array:
        return cat("array of ", value.size());
    case JsonValue::Kind::Object:
        return "object";
    }
    return "?";
}

} // namespace engine::detail
