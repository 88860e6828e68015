// Light's registration: the type is bound by its name.
#include "engine/render/Light.h"

#include <string>

#include "engine/core/TypeBuilder.h"

namespace engine {

// Scene files write "type": "point"; an enumeration would otherwise bind as a bare number.
template <> struct FieldTraits<LightType> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr bool hasRefs = false;
    static Value toValue(LightType t) {
        return std::string(t == LightType::Point ? "point" : "directional");
    }
    static bool fromValue(LightType& t, const Value& v) {
        const auto* s = std::get_if<std::string>(&v);
        if (!s || (*s != "point" && *s != "directional")) return false;
        t = *s == "point" ? LightType::Point : LightType::Directional;
        return true;
    }
    static void remap(LightType&, const HandleRemap&) {}
};

void Light::describe(TypeBuilder<Light>& type) {
    type.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor)
        .field("groundHeight", &Light::groundHeight)
        .field("range", &Light::range);
}

} // namespace engine
