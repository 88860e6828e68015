// Skybox's registration and its float properties by name.
#include "engine/render/Skybox.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Reads and writes the sky's float settings by the names that describe registers, looking each one
// up in the type's field table. A name that is unknown or not a float is refused before the value
// is touched.
bool Skybox::setFloat(std::string_view property, float value) {
    const FieldInfo* f = typeInfoOf<Skybox>().findField(property);
    if (!f || f->kind != FieldKind::Float) {
        logError(cat("render: the sky has no float property \"", property, "\""));
        return false;
    }
    return f->set(static_cast<Component*>(this), 0, value);
}

float Skybox::getFloat(std::string_view property) const {
    const FieldInfo* f = typeInfoOf<Skybox>().findField(property);
    // Unlike setFloat, this logs nothing, so a 0 can be a real value or a missing property.
    if (!f || f->kind != FieldKind::Float) return 0.0f;
    return std::get<float>(f->get(static_cast<const Component*>(this), 0));
}

void Skybox::describe(TypeBuilder<Skybox>& type) {
    // These strings are the lookup keys: renaming one breaks callers that use it, while a member
    // can be renamed freely.
    type.field("_Rotation", &Skybox::rotationDegrees)
        .field("zenithColor", &Skybox::zenithColor)
        .field("horizonColor", &Skybox::horizonColor)
        .field("groundColor", &Skybox::groundColor)
        .field("sunColor", &Skybox::sunColor)
        .field("cloudColor", &Skybox::cloudColor)
        .field("cloudCover", &Skybox::cloudCover)
        .field("fogStart", &Skybox::fogStart)
        .field("fogEnd", &Skybox::fogEnd);
}

} // namespace engine
