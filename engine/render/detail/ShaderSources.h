// The renderer's shaders, written once in the subset that GLSL 3.30 core and GLSL ES 3.00 share.
#pragma once

namespace engine::detail {

struct ShaderSource {
    const char* name; // for error messages
    const char* vertex;
    const char* fragment;
    const char* defines = ""; // #define lines read before both bodies: a variant of one source
};

// Each body lacks its #version line: GlProgram prepends the one the context speaks.
// The mesh program of a SurfacePattern (0 plain, 1 windows, 2 road), with or without the sun's
// shadow map and the point lights.
const ShaderSource& meshShader(int pattern, bool isShadowed, bool isPointLit);
extern const ShaderSource kShadowMapShader; // the depth of the scene from the sun
extern const ShaderSource kSkyShader;
extern const ShaderSource kShadowShader; // the soft discs of blob shadows
extern const ShaderSource kParticleShader;
extern const ShaderSource kFlatShader; // 2D: interface rectangles and text, in pixels

} // namespace engine::detail
