// Registering the renderer's components so scene files and scenarios can name them.
#pragma once

namespace engine {

// MeshRenderer, Camera, Light, Skybox and ParticleEmitter. Safe to call more than once; needs no
// window, so headless runs load the same scenes.
void registerRenderComponents();

} // namespace engine
