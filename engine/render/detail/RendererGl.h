// The renderer's GL objects, shared by the files that make up Renderer.
#pragma once

#include <array>
#include <memory>

#include "engine/render/GlHeader.h"

#include "engine/render/Primitive.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {

namespace detail {
inline void setVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
inline void setRgb(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}
} // namespace detail

struct Renderer::Gl {
    bool isEs = false;
    // The mesh programs: by SurfacePattern (plain, windows, road), then with or without the
    // shadow map, then with or without the point lights, as detail::meshShader orders them.
    static constexpr size_t kMeshProgramCount = 12;
    std::array<std::unique_ptr<detail::GlProgram>, kMeshProgramCount> mesh;
    static constexpr size_t meshProgram(int pattern, bool isShadowed, bool isPointLit) {
        return static_cast<size_t>(pattern) * 4 + (isShadowed ? 2 : 0) + (isPointLit ? 1 : 0);
    }
    static constexpr bool isShadowedProgram(size_t program) { return program / 2 % 2 == 1; }
    static constexpr bool isPointLitProgram(size_t program) { return program % 2 == 1; }
    std::unique_ptr<detail::GlProgram> sky, shadow, shadowMap, particle, flat;

    // Per primitive, the full mesh then the coarse one: index primitive * 2 + isCoarse.
    static constexpr int kMeshCount = kPrimitiveCount * 2;
    std::array<GLuint, kMeshCount> primitiveVao{}, primitiveVbo{};
    std::array<GLsizei, kMeshCount> primitiveVertexCount{};
    GLuint instanceVbo = 0;
    GLsizeiptr instanceCapacity = 0;
    // The shadow map: a depth texture, its framebuffer, and the casters' matrices.
    GLuint shadowTexture = 0, shadowFramebuffer = 0, casterVbo = 0;
    GLsizeiptr casterCapacity = 0;
    // Per primitive, its coarse mesh as indexed corners without normals: depth needs only the
    // places, and a corner shared by its faces is shaded once, not once per face.
    std::array<GLuint, kPrimitiveCount> casterMeshVao{}, casterMeshVbo{}, casterMeshIbo{};
    std::array<GLsizei, kPrimitiveCount> casterIndexCount{};
    bool isShadowMapComplete = false;
    // The overdraw query: the samples that pass the depth test in the 3D passes (desktop GL).
    GLuint samplesQuery = 0;

    GLuint emptyVao =
        0; // the sky's full-screen triangle needs no attributes, but core GL needs a VAO
    GLuint shadowVao = 0, shadowCornerVbo = 0, shadowVbo = 0;
    GLsizeiptr shadowCapacity = 0;
    GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
    GLsizeiptr particleCapacity = 0;
    size_t particleQuadCapacity = 0;
    GLuint flatVao = 0, flatVbo = 0, atlasTexture = 0;
    GLsizeiptr flatCapacity = 0;

    // Filtered: four texels' verdicts blended, for soft edges; else the nearest texel's.
    void createShadowMap(GLsizei texels, bool isFiltered);
    void deleteShadowMap();
    // Points the instance matrix attributes (1 to 4) of the bound vertex array at `offset` in the
    // bound array buffer.
    static void pointInstanceMatrix(GLintptr offset);
    // Cuts what follows to the area (grown to whole pixels), or lifts the cut for the whole
    // screen. False when the area holds no pixel.
    static bool scissorTo(const ScreenRect& area, PixelSize size);

    // Grows `buffer` (bound to `target`) to at least `bytes`, orphaning the old storage so the
    // driver need not wait for the previous frame's draws.
    static void reserve(GLenum target, GLuint buffer, GLsizeiptr bytes, GLsizeiptr& capacity) {
        glBindBuffer(target, buffer);
        if (bytes > capacity) capacity = bytes + bytes / 2;
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    }
};

} // namespace engine
