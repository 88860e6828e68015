// Renderer: GL set-up and the 3D passes (sky, instanced meshes, shadow discs, particles).
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/detail/RendererGl.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using detail::GlProgram;
using detail::setRgb;
using detail::setVec3;

} // namespace

// Edges are rounded outwards, so a pixel the area only partly touches is kept: at 800 pixels wide,
// left 0.3334 gives 266.72 and starts at 266, right 0.5 ends at 400, a cut 134 wide. On false the
// area holds no pixel, the scissor state is left as it was, and the caller must skip its draw.
bool Renderer::Gl::scissorTo(const ScreenRect& area, PixelSize size) {
    if (area.isWhole()) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    const auto x0 = static_cast<GLint>(std::floor(area.left * static_cast<float>(size.width)));
    const auto y0 = static_cast<GLint>(std::floor(area.bottom * static_cast<float>(size.height)));
    const auto x1 = static_cast<GLint>(std::ceil(area.right * static_cast<float>(size.width)));
    const auto y1 = static_cast<GLint>(std::ceil(area.top * static_cast<float>(size.height)));
    if (x1 <= x0 || y1 <= y0) return false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Runs with the GL context current. Vertex layouts are recorded once in vertex array objects here,
// so a pass later binds its array and refills buffers. The parameter d is moved from at once:
// everything below must read def.
Renderer::Renderer(RendererDef d) : def(std::move(d)), gl(std::make_unique<Gl>()) {
    // Set before any program is built, since each GlProgram takes it.
    gl->isEs = def.api == GraphicsApi::Es30;
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string_view device = name;
        // A substring search, because drivers add details around the name. Once a name matches,
        // the || keeps the flag true. If GL returns no name, the flag stays false.
        for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "SWR"}) {
            software = software || device.find(soft) != std::string_view::npos;
        }
    }
    library.loadFile(def.materialsFile);
    textFont = Font::load(def.fontFile);
    // The bold font is tried only when the regular one loaded, and may itself be null in the
    // atlas's constructor. The atlas member is declared after both fonts, so it is destroyed
    // before them.
    if (textFont) {
        boldFont = Font::load(def.boldFontFile);
        atlas = std::make_unique<GlyphAtlas>(*textFont, boldFont.get());
    }
    textScratch = std::make_unique<TextLayout>();

    // Four neighbouring programs share the first shader argument and differ by the two flags: v =
    // 4 to 7 all pass 1.
    for (size_t v = 0; v < Gl::kMeshProgramCount; ++v) {
        gl->mesh[v] = std::make_unique<GlProgram>(detail::meshShader(static_cast<int>(v / 4),
                                                                     Gl::isShadowedProgram(v),
                                                                     Gl::isPointLitProgram(v)),
                                                  gl->isEs);
    }
    gl->shadowMap = std::make_unique<GlProgram>(detail::kShadowMapShader, gl->isEs);
    gl->sky = std::make_unique<GlProgram>(detail::kSkyShader, gl->isEs);
    gl->shadow = std::make_unique<GlProgram>(detail::kShadowShader, gl->isEs);
    gl->particle = std::make_unique<GlProgram>(detail::kParticleShader, gl->isEs);
    gl->flat = std::make_unique<GlProgram>(detail::kFlatShader, gl->isEs);

    glGenBuffers(1, &gl->instanceVbo);
    glGenVertexArrays(Gl::kMeshCount, gl->primitiveVao.data());
    glGenBuffers(Gl::kMeshCount, gl->primitiveVbo.data());
    // Two meshes per primitive, full at the even index and coarse at the odd one: mesh 5 is the
    // coarse mesh of primitive 2.
    for (size_t mesh = 0; mesh < Gl::kMeshCount; ++mesh) {
        const std::vector<PrimitiveVertex> triangles = buildPrimitiveMesh(
            static_cast<Primitive>(mesh / 2), mesh % 2 ? MeshDetail::Coarse : MeshDetail::Full);
        gl->primitiveVertexCount[mesh] = static_cast<GLsizei>(triangles.size());
        glBindVertexArray(gl->primitiveVao[mesh]);
        // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has
        // to come before the position and normal pointers, and the switch to instanceVbo after
        // them.
        glBindBuffer(GL_ARRAY_BUFFER, gl->primitiveVbo[mesh]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(triangles.size() * sizeof(PrimitiveVertex)),
                     triangles.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex), nullptr);
        // The normal sits at 5 because a matrix attribute takes four locations in a row, and the
        // instance matrix holds 1 to 4.
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                              reinterpret_cast<const void*>(offsetof(PrimitiveVertex, normal)));
        glBindBuffer(GL_ARRAY_BUFFER, gl->instanceVbo);
        for (GLuint column = 1; column <= 4; ++column) {
            glEnableVertexAttribArray(column);
            // Divisor 1 moves the column on once per instance instead of once per vertex.
            glVertexAttribDivisor(column, 1);
        }
        Gl::pointInstanceMatrix(0);
    }
    glGenBuffers(1, &gl->casterVbo);
    // A software rasteriser pays four texel fetches per pixel for a filtered lookup, more than
    // the rest of the shadow costs it: it takes one texel's verdict. The kept map is seldom
    // redrawn, so it keeps the texels that hold such an edge to 45 cm at street level.
    list.setShadowMapSize(1024);
    // The size is read back from the list, which may have clamped it, so the texture and the
    // list's view agree on the texel count.
    gl->createShadowMap(list.shadowMapSize(), !software);
    // OpenGL ES 3.0 has no GL_SAMPLES_PASSED query. beforeOverlay and the destructor take a
    // samplesQuery of 0 to mean there is none.
    if (!gl->isEs) glGenQueries(1, &gl->samplesQuery);
    list.setShadowQuality(def.shadows);

    // The sky triangle has no vertex attributes, but a core profile still refuses to draw without
    // a vertex array bound.
    glGenVertexArrays(1, &gl->emptyVao);

    // Two triangles that make a square from -1 to 1, six corners without an index buffer.
    static constexpr float kCorners[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &gl->shadowVao);
    glGenBuffers(1, &gl->shadowCornerVbo);
    glGenBuffers(1, &gl->shadowVbo);
    glBindVertexArray(gl->shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->shadowCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, gl->shadowVbo);
    glEnableVertexAttribArray(1);
    // Centre and radius are read together as one four-float attribute, so radius must stay
    // directly behind centre at the start of ShadowBlob.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob),
                          reinterpret_cast<const void*>(offsetof(ShadowBlob, strength)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &gl->particleVao);
    glGenBuffers(1, &gl->particleVbo);
    glBindVertexArray(gl->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->particleVbo);
    glEnableVertexAttribArray(0);
    // Both particle attributes advance per instance and no corner buffer exists, so the six
    // vertices of a square differ only by their vertex index in the shader.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, r)));
    glVertexAttribDivisor(1, 1);

    glGenVertexArrays(1, &gl->flatVao);
    glGenBuffers(1, &gl->flatVbo);
    glBindVertexArray(gl->flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->flatVbo);
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    // Eight floats a vertex, 32 bytes: position at byte 0, texture coordinates at 8, colour at 16.
    // This must match the order in which flatVertices is filled.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));

    glGenTextures(1, &gl->atlasTexture);
    glBindTexture(GL_TEXTURE_2D, gl->atlasTexture);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!atlas) {
        // Without a font the solid rectangles still need one white texel.
        const unsigned char white = 255;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    }
    // Unbound so that later buffer or attribute calls cannot alter flatVao by accident.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Room for 512 vertices of eight floats. The vector is emptied with clear(), which keeps its
    // capacity between frames.
    flatVertices.reserve(4096);
}

// The context must still be current. The programs go after this body, when the gl member is
// destroyed.
Renderer::~Renderer() {
    glDeleteVertexArrays(Gl::kMeshCount, gl->primitiveVao.data());
    glDeleteBuffers(Gl::kMeshCount, gl->primitiveVbo.data());
    const GLuint vaos[] = {gl->emptyVao, gl->shadowVao, gl->particleVao, gl->flatVao};
    // The literal counts here and for the buffers must grow with their arrays, or the added names
    // leak.
    glDeleteVertexArrays(4, vaos);
    const GLuint buffers[] = {gl->instanceVbo, gl->shadowCornerVbo, gl->shadowVbo,
                              gl->particleVbo, gl->flatVbo,         gl->casterVbo};
    glDeleteBuffers(6, buffers);
    glDeleteTextures(1, &gl->atlasTexture);
    gl->deleteShadowMap();
    if (gl->samplesQuery) glDeleteQueries(1, &gl->samplesQuery);
}

// One failed program, even a mesh variant that the present scene would not use, makes the whole
// renderer invalid.
bool Renderer::isValid() const {
    const auto valid = [](const std::unique_ptr<GlProgram>& p) { return p->isValid(); };
    return std::all_of(gl->mesh.begin(), gl->mesh.end(), valid) && valid(gl->sky) &&
           valid(gl->shadow) && valid(gl->shadowMap) && valid(gl->particle) && valid(gl->flat);
}

PixelSize Renderer::pixelSize() const {
    // Without a callback the size is 0 x 0, which beforeOverlay treats like a minimised window.
    return def.pixelSize ? def.pixelSize() : PixelSize{};
}

void Renderer::beforeOverlay(World& world) {
    const PixelSize size = pixelSize();
    // Kept for afterOverlay, so both halves of a frame make the same choice even if the window is
    // resized between them. The early return also keeps a zero height out of the aspect division.
    isDrawingFrame = size.width > 0 && size.height > 0;
    if (!isDrawingFrame) return;
    // Overdraw falls back to -1 here. A skipped frame returns earlier and leaves the last drawn
    // frame's figures standing.
    stats = FrameStats{};
    list.build(world, library, static_cast<float>(size.width) / static_cast<float>(size.height));
    if (def.beforeDrawing) def.beforeDrawing();
    glViewport(0, 0, size.width, size.height);
    const Color clear = list.sky().isPresent ? list.sky().horizon : list.camera().clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask, so with writes off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Checked after the clear, so a renderer with a broken shader still has a plain screen to
    // present.
    if (!isValid()) return;
    // Before the meshes, which sample the map, and outside the query, so its fragments do not
    // count as overdraw.
    if (list.isShadowMapStale()) drawShadowMap(size);
    const bool isCounting = isCountingOverdraw && gl->samplesQuery != 0;
    if (isCounting) glBeginQuery(GL_SAMPLES_PASSED, gl->samplesQuery);
    drawScene(size);
    if (isCounting) {
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        // Asking for the result blocks until the GPU has finished the 3D passes.
        glGetQueryObjectuiv(gl->samplesQuery, GL_QUERY_RESULT, &samples);
        // A multisampled window counts each of a pixel's samples.
        GLint perPixel = 0;
        glGetIntegerv(GL_SAMPLES, &perPixel);
        // At 800 x 600 with 4 samples per pixel, 2,880,000 samples over 4 * 480,000 is an overdraw
        // of 1.5. GL_SAMPLES is 0 without multisampling, hence the floor of 1.
        stats.overdraw = static_cast<double>(samples) /
                         (static_cast<double>(std::max(perPixel, 1)) *
                          static_cast<double>(size.width) * static_cast<double>(size.height));
    }
    // The canvases go under the overlay, so they are drawn (and the queue emptied) now.
    if (const UiSystem* ui = world.findSystem<UiSystem>()) drawList(ui->sceneDrawList());
    drawFlat();
    // Otherwise afterOverlay would draw the canvases a second time.
    flatVertices.clear();
}

// Opaque meshes go first and fill the depth buffer, the sky then takes what is left, and the
// blended discs and particles come last because they mix with the colours already there.
void Renderer::drawScene(PixelSize size) {
    const CameraView& cam = list.camera();
    const SkyView& sky = list.sky();
    glDisable(GL_BLEND);
    // Every primitive is closed, so its back faces are always hidden: culled, they cost neither
    // set-up nor a depth test. A camera inside a mesh sees out through it.
    glEnable(GL_CULL_FACE);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (list.drawnInstanceCount() > 0) drawMeshes(size);
    // Clears whatever cut and winding the batches left. A scissor still on would also trim the
    // later passes and the next frame's glClear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    // After the meshes, on the far plane: the sky is shaded only where nothing stands in front
    // of it, a sliver of the screen in a street of towers.
    if (sky.isPresent) {
        // The cleared depth equals the far plane's, so GL_LESS would reject the sky everywhere.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        const GlProgram& p = *gl->sky;
        p.use();
        const Mat4 inverseViewProjection = inverse(cam.viewProjection);
        glUniformMatrix4fv(p.uniform("uInverseViewProjection"), 1, GL_FALSE,
                           inverseViewProjection.m);
        setVec3(p.uniform("uCameraPosition"), cam.position);
        setRgb(p.uniform("uZenith"), sky.zenith);
        setRgb(p.uniform("uHorizon"), sky.horizon);
        setRgb(p.uniform("uGround"), sky.ground);
        setRgb(p.uniform("uSunColor"), sky.sun);
        setRgb(p.uniform("uCloudColor"), sky.cloud);
        setVec3(p.uniform("uSunDirection"), normalized(sky.sunDirection));
        glUniform1f(p.uniform("uCloudCover"), sky.cloudCover);
        glUniform2f(p.uniform("uCloudTurn"), std::cos(sky.rotationRadians),
                    std::sin(sky.rotationRadians));
        glBindVertexArray(gl->emptyVao);
        // Only where no tower stands in front: the early depth test is cheap, but not free over
        // the whole screen.
        for (const ScreenRect& area : list.skyArea()) {
            if (Gl::scissorTo(area, size)) {
                // Each area draws the same single triangle and leaves the scissor to trim it.
                glDrawArrays(GL_TRIANGLES, 0, 3);
                countDraw(1, 2);
            }
        }
        glDisable(GL_SCISSOR_TEST);
    }

    glEnable(GL_BLEND);
    // Colours arrive premultiplied, so the source is added whole. Alpha 0.5 with colour 0.2 over
    // 0.6 gives 0.2 + 0.3 = 0.5, while alpha 0 with 0.3 over 0.5 only adds light, 0.8.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Discs and particles are still tested against the meshes' depth but write none, so they
    // cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    if (!list.shadowBlobs().empty()) {
        const GlProgram& p = *gl->shadow;
        p.use();
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, cam.viewProjection.m);
        setVec3(p.uniform("uCameraPosition"), cam.position);
        glUniform2f(p.uniform("uFogRange"), sky.fogStart, sky.fogEnd);
        const std::vector<ShadowBlob>& blobs = list.shadowBlobs();
        const auto bytes = static_cast<GLsizeiptr>(blobs.size() * sizeof(ShadowBlob));
        // The upload below relies on shadowVbo being bound and holding at least this many bytes
        // after the call.
        Gl::reserve(GL_ARRAY_BUFFER, gl->shadowVbo, bytes, gl->shadowCapacity);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, blobs.data());
        glBindVertexArray(gl->shadowVao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
        // Two triangles per square: ten blobs count as one draw call of 20 triangles.
        countDraw(2 * blobs.size(), 3);
    }

    const std::span<const ParticleInstance> particles = list.particles();
    if (!particles.empty()) {
        const GlProgram& p = *gl->particle;
        p.use();
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, cam.viewProjection.m);
        // The camera's own right and up axes in world space, along which the squares are spread to
        // face it.
        setVec3(p.uniform("uRight"), cam.rotation * Vec3::right());
        setVec3(p.uniform("uUp"), cam.rotation * Vec3::up());
        glBindVertexArray(gl->particleVao);
        const auto bytes = static_cast<GLsizeiptr>(particles.size_bytes());
        Gl::reserve(GL_ARRAY_BUFFER, gl->particleVbo, bytes, gl->particleCapacity);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles.data());
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
        countDraw(2 * particles.size(), 3);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::afterOverlay(World&) {
    if (isDrawingFrame) {
        drawList(overlay().drawList());
        if (isValid()) drawFlat();
        // Before present, because the back buffer's contents are undefined after a swap.
        if (isScreenshotPending()) saveScreenshot(pixelSize());
        if (def.present) def.present();
    }
    // Outside the condition, so 2D queued while the window is minimised does not pile up and
    // appear in a later frame.
    flatVertices.clear();
}

} // namespace engine
