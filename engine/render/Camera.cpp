// Camera's registration.
#include "engine/render/Camera.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

// Registers each Camera field under its name with the type builder; a new field needs its own line
// here.
void Camera::describe(TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("backgroundColor", &Camera::backgroundColor);
}

} // namespace engine
