// The render module's entry header: what the scene files bind, and the renderer that draws it.
//
// Cost and limits: one instanced draw per (primitive, material) pair, built each frame by a walk
// of the scene that allocates nothing once warm; meshes outside the view, or wholly behind the
// nearest big boxes in a coarse CPU depth buffer (OcclusionBuffer), or under a pixel, are left
// out; one directional light (the sun, with a shadow map, blob shadows or none), up to 4 point
// lights per frame, ambient light and distance fog; no textures (materials are colours and
// procedural patterns).
#pragma once

// Components for scene files (plain data, no GL: they load headless too)
//   MeshRenderer (mesh, material, castShadow), Camera (fieldOfView, nearClip, farClip,
//   backgroundColor), Light (type "directional" or "point", color, intensity, ambientColor,
//   groundHeight, range), Skybox ("_Rotation",
//   colours, cloudCover, fogStart, fogEnd; setFloat/getFloat by name), ParticleEmitter
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Skybox.h"

// Assets: primitives, materials (content/materials.json), the interface font
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Primitive.h"

// Drawing: the frame's scene walk (GL-free) and the GL renderer System
#include "engine/render/OcclusionBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
