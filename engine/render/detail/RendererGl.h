// The renderer's GL objects, shared by the files that make up Renderer.
#pragma once

#include <array>
#include <memory>

#include "engine/render/GlHeader.h"

#include "engine/render/Primitive.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {

struct Renderer::Gl {
    bool isEs = false;
    // The mesh programs by SurfacePattern: plain, windows, road.
    std::array<std::unique_ptr<detail::GlProgram>, 3> mesh;
    std::unique_ptr<detail::GlProgram> sky, shadow, particle, flat;

    // Per primitive, the full mesh then the coarse one: index primitive * 2 + isCoarse.
    static constexpr int kMeshCount = kPrimitiveCount * 2;
    std::array<GLuint, kMeshCount> primitiveVao{}, primitiveVbo{};
    std::array<GLsizei, kMeshCount> primitiveVertexCount{};
    GLuint instanceVbo = 0;
    GLsizeiptr instanceCapacity = 0;

    GLuint emptyVao =
        0; // the sky's full-screen triangle needs no attributes, but core GL needs a VAO
    GLuint shadowVao = 0, shadowCornerVbo = 0, shadowVbo = 0;
    GLsizeiptr shadowCapacity = 0;
    GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
    GLsizeiptr particleCapacity = 0;
    size_t particleQuadCapacity = 0;
    GLuint flatVao = 0, flatVbo = 0, atlasTexture = 0;
    GLsizeiptr flatCapacity = 0;

    // Grows `buffer` (bound to `target`) to at least `bytes`, orphaning the old storage so the
    // driver need not wait for the previous frame's draws.
    static void reserve(GLenum target, GLuint buffer, GLsizeiptr bytes, GLsizeiptr& capacity) {
        glBindBuffer(target, buffer);
        if (bytes > capacity) capacity = bytes + bytes / 2;
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    }
};

} // namespace engine
