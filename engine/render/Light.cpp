// Light's registration.
#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Light::describe(TypeBuilder<Light>& type) {
    type.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor)
        .field("groundHeight", &Light::groundHeight);
}

} // namespace engine
