// A field or argument value, as scene files, button bindings and scenarios pass it.
#pragma once

#include <string>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Template;

// A reference to a named asset (an audio clip, a material, a sprite), resolved by
// the module that owns that kind of asset. An empty name is no asset.
struct AssetName {
    std::string name;
    friend bool operator==(const AssetName&, const AssetName&) = default;
};

struct TemplateValue {
    const Template* target = nullptr;
    friend bool operator==(const TemplateValue&, const TemplateValue&) = default;
};

// A call of a component's operation bound in a scene file: on `target`, the
// component named `component`, the operation `operation`, with `argument`.
struct CallBinding;

using Value = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Quat, Color,
                           ObjectHandle, ComponentHandle, TemplateValue, AssetName>;

// For messages: "int", "float", "object reference", ...
const char* valueKindName(const Value& value);

} // namespace engine
