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
extern const ShaderSource kMeshShader;        // plain materials: no per-pixel pattern
extern const ShaderSource kMeshWindowsShader; // SurfacePattern::Windows
extern const ShaderSource kMeshRoadShader;    // SurfacePattern::Road
extern const ShaderSource kSkyShader;
extern const ShaderSource kShadowShader;
extern const ShaderSource kParticleShader;
extern const ShaderSource kFlatShader; // 2D: interface rectangles and text, in pixels

} // namespace engine::detail
