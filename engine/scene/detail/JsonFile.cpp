// Reading content files.
#include "engine/scene/detail/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::detail {

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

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
