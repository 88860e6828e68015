// Registering the renderer's components.
#include "engine/render/RenderComponents.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Skybox.h"

namespace engine {

// Ties each component type to a name string and its describe function in the shared registry;
// RenderList::visit picks components by exact type, so one added here draws nothing until visit
// gets a branch for it.
void registerRenderComponents() {
    registry().add<MeshRenderer>("MeshRenderer", &MeshRenderer::describe);
    registry().add<Camera>("Camera", &Camera::describe);
    registry().add<Light>("Light", &Light::describe);
    registry().add<Skybox>("Skybox", &Skybox::describe);
    registry().add<ParticleEmitter>("ParticleEmitter", &ParticleEmitter::describe);
}

} // namespace engine
