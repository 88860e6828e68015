// Renderer: the meshes' passes, the sun's shadow map and then the instanced meshes lit by the sun
// and the point lights.
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/detail/RendererGl.h"

namespace engine {

using detail::GlProgram;
using detail::setRgb;
using detail::setVec3;

// Draws the scene's meshes with instancing, first into a depth map seen from the sun and then into
// the view. createShadowMap builds the depth target and compact caster meshes once; each frame
// drawShadowMap fills the map before drawMeshes samples it. If the framebuffer is incomplete, the
// first pass does nothing and the second picks programs without shadows. Both passes upload
// matrices to a streamed buffer and aim attributes 1 to 4 at each run's slice, so the right vertex
// array and array buffer must be bound at that moment.
void Renderer::Gl::pointInstanceMatrix(GLintptr offset) {
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix takes four attributes, one a column, at 0, 16, 32 and 48 bytes from `offset`.
        // The call records the array buffer bound now into the bound vertex array.
        glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
    }
}

void Renderer::Gl::createShadowMap(GLsizei texels, bool isFiltered) {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits: steps of about 1 cm over the box's depth, at half the memory a texel of 24 costs.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, texels, texels, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Compared in the sampler.
    const GLint filter = isFiltered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the outcome of "reference <= stored depth", so the shader gets lit or
    // shadowed instead of a distance.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so colour output and reading are switched off.
    // GLES has no glDrawBuffer, hence the list of one.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    isShadowMapComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(kPrimitiveCount, casterMeshVao.data());
    glGenBuffers(kPrimitiveCount, casterMeshVbo.data());
    glGenBuffers(kPrimitiveCount, casterMeshIbo.data());
    for (size_t primitive = 0; primitive < kPrimitiveCount; ++primitive) {
        std::vector<Vec3> corners;
        std::vector<GLushort> indices;
        for (const PrimitiveVertex& v :
             buildPrimitiveMesh(static_cast<Primitive>(primitive), MeshDetail::Coarse)) {
            // Corners merge only when their coordinates are exactly equal. The search is linear,
            // which suits the coarse meshes.
            const auto same = std::find_if(corners.begin(), corners.end(), [&](Vec3 c) {
                return c.x == v.position.x && c.y == v.position.y && c.z == v.position.z;
            });
            // For a new corner `same` is the end, so the difference is the index it is about to
            // get. The push below must come last: it may move the storage and invalidate `same`.
            // Indices are 16 bits, so a mesh may have at most 65536 distinct corners.
            indices.push_back(static_cast<GLushort>(same - corners.begin()));
            if (same == corners.end()) corners.push_back(v.position);
        }
        casterIndexCount[primitive] = static_cast<GLsizei>(indices.size());
        glBindVertexArray(casterMeshVao[primitive]);
        glBindBuffer(GL_ARRAY_BUFFER, casterMeshVbo[primitive]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vec3)),
                     corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        // The index buffer's binding belongs to the vertex array, so it has to be made while that
        // array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, casterMeshIbo[primitive]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        // The instance attributes read from casterVbo, which is neither generated here nor deleted
        // in deleteShadowMap; it must exist before this call.
        glBindBuffer(GL_ARRAY_BUFFER, casterVbo);
        for (GLuint column = 1; column <= 4; ++column) {
            glEnableVertexAttribArray(column);
            // Moves on once per instance instead of once per vertex.
            glVertexAttribDivisor(column, 1);
        }
        pointInstanceMatrix(0);
    }
    glBindVertexArray(0);
}

void Renderer::Gl::deleteShadowMap() {
    glDeleteVertexArrays(kPrimitiveCount, casterMeshVao.data());
    glDeleteBuffers(kPrimitiveCount, casterMeshVbo.data());
    glDeleteBuffers(kPrimitiveCount, casterMeshIbo.data());
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
}

void Renderer::drawShadowMap(PixelSize size) {
    // Cleared even without casters: the map must not keep the last frame's shadows.
    if (!gl->isShadowMapComplete) return;
    glBindFramebuffer(GL_FRAMEBUFFER, gl->shadowFramebuffer);
    const GLsizei texels = list.shadowMapSize();
    glViewport(0, 0, texels, texels);
    // A clear obeys the scissor and the depth mask, so the cut must be lifted and depth writes on
    // before glClear, or old depths would survive.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The far faces from the sun: every mesh is closed, so its lit faces lie a whole thickness in
    // front of what it writes, and never shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    // The border texels stay at the far depth: a receiver past the map's edge samples them
    // (clamped), and is in the sun without a test of its own.
    glEnable(GL_SCISSOR_TEST);
    // Set after the clear, so the border is cleared but never drawn to. For a map of 1024 texels,
    // 1 to 1022 can be written, and 0 and 1023 keep the far depth.
    glScissor(1, 1, texels - 2, texels - 2);
    const GlProgram& p = *gl->shadowMap;
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE,
                       list.shadowMap().viewProjection.m);
    const std::span<const Mat4> casters = list.casters();
    // Leaves casterVbo bound for the upload and for pointInstanceMatrix in the loop; binding a
    // vertex array does not change the array buffer.
    Gl::reserve(GL_ARRAY_BUFFER, gl->casterVbo, static_cast<GLsizeiptr>(casters.size_bytes()),
                gl->casterCapacity);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(casters.size_bytes()),
                    casters.data());
    stats.stateChanges += 2;
    for (const CasterRun& run : list.casterRuns()) {
        // A shadow's outline loses nothing to the coarse mesh.
        const auto mesh = static_cast<size_t>(run.primitive);
        glBindVertexArray(gl->casterMeshVao[mesh]);
        // A mirroring matrix reverses the winding on screen. The front face flips with it, or the
        // culling above would keep the faces towards the sun.
        glFrontFace(run.isMirrored ? GL_CCW : GL_CW);
        // The runs share one buffer of matrices; moving the attributes to run.first selects this
        // run's part.
        Gl::pointInstanceMatrix(static_cast<GLintptr>(run.first * sizeof(Mat4)));
        glDrawElementsInstanced(GL_TRIANGLES, gl->casterIndexCount[mesh], GL_UNSIGNED_SHORT,
                                nullptr, static_cast<GLsizei>(run.count));
        // Counts triangles: 36 indices and 5 casters make 60.
        countDraw(static_cast<size_t>(gl->casterIndexCount[mesh]) / 3 * run.count, 2);
    }
    // Culling, the scissor, the framebuffer and the viewport are put back for the view's passes,
    // which draw at the screen's size.
    glCullFace(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    stats.stateChanges += 2;
}

void Renderer::drawMeshes(PixelSize size) {
    const CameraView& cam = list.camera();
    const LightView& light = list.light();
    const SkyView& sky = list.sky();
    const ShadowMapView& shadowMap = list.shadowMap();
    const bool isShadowed = shadowMap.isPresent && gl->isShadowMapComplete;
    const std::span<const PointLightView> pointLights = list.pointLights();
    if (isShadowed) {
        // The map goes on unit 1, the number given to uShadowMap below. Unit 0 is made active
        // again, so later texture binds don't replace it.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, gl->shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        ++stats.stateChanges;
    }
    // Sized for kMaxPointLights and filled without a check, so the list must not hold more lights
    // than that.
    std::array<float, 4 * RenderList::kMaxPointLights> pointPlaces{};
    std::array<float, 3 * RenderList::kMaxPointLights> pointColors{};
    for (size_t i = 0; i < pointLights.size(); ++i) {
        const PointLightView& l = pointLights[i];
        pointPlaces[i * 4] = l.position.x, pointPlaces[i * 4 + 1] = l.position.y;
        pointPlaces[i * 4 + 2] = l.position.z;
        // The inverse square of the range, worked out once here: a range of 10 gives 0.01.
        pointPlaces[i * 4 + 3] = 1.0f / (l.range * l.range);
        pointColors[i * 3] = l.color.r, pointColors[i * 3 + 1] = l.color.g;
        pointColors[i * 3 + 2] = l.color.b;
    }

    // A program's frame uniforms are set when a batch first needs it.
    struct MaterialUniforms {
        GLint color = -1, emission = -1, patternColor = -1;
    };
    std::array<MaterialUniforms, Gl::kMeshProgramCount> uniforms{};
    std::array<bool, Gl::kMeshProgramCount> isReady{};
    // Makes the program current on every call but sets its frame uniforms only the first time. GL
    // keeps uniforms with the program, so they hold when a later batch returns to it; isReady is
    // local, so the next frame sets them afresh.
    const auto prepare = [&](size_t variant) {
        const GlProgram& p = *gl->mesh[variant];
        p.use();
        if (isReady[variant]) return;
        isReady[variant] = true;
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, cam.viewProjection.m);
        setVec3(p.uniform("uCameraPosition"), cam.position);
        setVec3(p.uniform("uLightDirection"), light.direction);
        setRgb(p.uniform("uLightColor"), light.color);
        setRgb(p.uniform("uAmbient"), light.ambient);
        // Without a sky, distant things fade into the clear colour, which is what lies behind
        // them.
        setRgb(p.uniform("uFogColor"), sky.isPresent ? sky.horizon : cam.clearColor);
        const float fogRange = sky.fogEnd - sky.fogStart;
        // Dividing both by the range leaves the shader a multiply and a subtract: with fog from 60
        // to 400, distance * scale - start is 0 at 60 and 1 at 400.
        glUniform1f(p.uniform("uFogScale"), 1.0f / fogRange);
        glUniform1f(p.uniform("uFogStart"), sky.fogStart / fogRange);
        if (Gl::isShadowedProgram(variant)) {
            glUniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, shadowMap.textureMatrix.m);
            glUniform1i(p.uniform("uShadowMap"), 1);
        }
        if (Gl::isPointLitProgram(variant)) {
            const auto count = static_cast<GLsizei>(pointLights.size());
            glUniform1i(p.uniform("uPointLightCount"), count);
            glUniform4fv(p.uniform("uPointLights"), count, pointPlaces.data());
            glUniform3fv(p.uniform("uPointLightColors"), count, pointColors.data());
        }
        uniforms[variant] = {p.uniform("uColor"), p.uniform("uEmission"),
                             p.uniform("uPatternColor")};
    };

    // Sized once for all batches, because growing it in the loop would throw away matrices already
    // uploaded. drawnInstanceCount must cover every batch's instances.
    Gl::reserve(GL_ARRAY_BUFFER, gl->instanceVbo,
                static_cast<GLsizeiptr>(list.drawnInstanceCount() * sizeof(Mat4)),
                gl->instanceCapacity);
    ++stats.stateChanges;
    GLintptr offset = 0;
    // One past the last program, so the first batch drawn always prepares its own. GL_NONE does
    // the same for the winding.
    size_t bound = Gl::kMeshProgramCount;
    GLenum frontFace = GL_NONE;
    bool isCut = false;
    for (const InstanceBatch& batch : list.batches()) {
        if (batch.instances.empty()) continue;
        const auto bytes = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Mat4));
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, batch.instances.data());
        // Outside its shown area the batch is behind the towers: cut there, it costs the
        // rasteriser nothing (the ground under a street of towers is most of the screen).
        const bool isWhole = batch.shownArea.isWhole();
        if (!Gl::scissorTo(batch.shownArea, size)) {
            // The matrices are already in the buffer, so the offset moves past them even though
            // nothing is drawn.
            offset += bytes;
            continue;
        }
        // Lifting an earlier cut is a state change as well as making one.
        if (!isWhole || isCut) ++stats.stateChanges;
        isCut = !isWhole;
        const Material& m = library.at(batch.material);
        // Pattern 1 with shadows and no point lights is 1 * 4 + 2 + 0 = 6; isShadowedProgram and
        // isPointLitProgram read the same digits back.
        const size_t variant = Gl::meshProgram(static_cast<int>(m.pattern), isShadowed,
                                               batch.isPointLit && !pointLights.empty());
        if (variant != bound) {
            prepare(variant);
            ++stats.stateChanges;
        }
        bound = variant;
        const MaterialUniforms& u = uniforms[variant];
        // Set for every batch, since batches that share a program can differ in material.
        setRgb(u.color, m.color);
        setRgb(u.emission, m.emission);
        setRgb(u.patternColor, m.patternColor);
        ++stats.stateChanges; // the material
        // The view looks along +Z, which turns a face wound counter-clockwise about its
        // outward normal clockwise on screen.
        const GLenum face = batch.isMirrored ? GL_CCW : GL_CW;
        if (face != frontFace) {
            glFrontFace(face);
            ++stats.stateChanges;
        }
        frontFace = face;
        const size_t full = static_cast<size_t>(batch.primitive) * 2;
        // Instances before farFrom use the full mesh, the rest the coarse one, so a batch must
        // come sorted that way with farFrom no larger than its size. Ten instances with farFrom 7
        // draw 7 full and 3 coarse; an empty run is skipped.
        const std::array<std::pair<size_t, size_t>, 2> runs = {
            std::pair{size_t{0}, batch.farFrom}, std::pair{batch.farFrom, batch.instances.size()}};
        for (size_t detail = 0; detail < runs.size(); ++detail) {
            const auto [first, end] = runs[detail];
            if (first == end) continue;
            glBindVertexArray(gl->primitiveVao[full + detail]);
            // GLES 3.0 has no base instance, so each run points the instance attributes at its
            // slice.
            Gl::pointInstanceMatrix(offset + static_cast<GLintptr>(first * sizeof(Mat4)));
            glDrawArraysInstanced(GL_TRIANGLES, 0, gl->primitiveVertexCount[full + detail],
                                  static_cast<GLsizei>(end - first));
            countDraw(static_cast<size_t>(gl->primitiveVertexCount[full + detail]) / 3 *
                          (end - first),
                      1);
        }
        offset += bytes;
    }
}

} // namespace engine
