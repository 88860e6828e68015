// Renderer: the 2D pass (rectangles and text in pixels) and screenshots.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/RendererGl.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// Turns rectangles, sprites and text into triangles in screen pixels, draws them with one call,
// and writes screenshots. The draw methods only append to flatVertices, so drawFlat must run after
// the last of them; their order in that array is the order they are painted in. Both text paths
// lay out into the shared textScratch, and each layout replaces the one before. A screenshot takes
// two steps: requestScreenshot stores a path, and saveScreenshot takes it and reads the frame
// back.
struct Quad {
    float x0, y0, x1, y1; // pixels
    float u0, v0, u1, v1;
};

// Eight floats a vertex: place, texture place, colour. drawFlat divides by 8 for vertices and by
// 24 for triangles, so a change here must be made there too.
void pushVertex(std::vector<float>& out, float x, float y, float u, float v, Color c) {
    out.insert(out.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

// Cuts the quad to `clip`, keeping its texture mapping; false when nothing is left.
bool clipQuad(Quad& q, const Rect& clip) {
    const float cx0 = std::max(q.x0, clip.x), cy0 = std::max(q.y0, clip.y);
    const float cx1 = std::min(q.x1, clip.x + clip.width),
                cy1 = std::min(q.y1, clip.y + clip.height);
    // Edges that only touch leave no area and count as nothing left.
    if (cx0 >= cx1 || cy0 >= cy1) return false;
    // Texture units per pixel. A quad over x 0..10 with u 0..1, cut at x = 4, has du = 0.1 and
    // starts at u = 0.4. The divisions need a quad of positive size, which pushQuad checks first.
    const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
    // The whole new value is built before it is assigned, so the right-hand sides still read the
    // uncut quad.
    q = {cx0,
         cy0,
         cx1,
         cy1,
         q.u0 + (cx0 - q.x0) * du,
         q.v0 + (cy0 - q.y0) * dv,
         q.u0 + (cx1 - q.x0) * du,
         q.v0 + (cy1 - q.y0) * dv};
    return true;
}

void pushQuad(std::vector<float>& out, Quad q, Color c, const Rect* clip = nullptr) {
    // This must come before clipQuad, which divides by the size. It also lets callers pass empty
    // bands and corners freely.
    if (q.x1 <= q.x0 || q.y1 <= q.y0) return;
    if (clip && !clipQuad(q, *clip)) return;
    pushVertex(out, q.x0, q.y0, q.u0, q.v0, c);
    pushVertex(out, q.x1, q.y0, q.u1, q.v0, c);
    pushVertex(out, q.x1, q.y1, q.u1, q.v1, c);
    pushVertex(out, q.x0, q.y0, q.u0, q.v0, c);
    pushVertex(out, q.x1, q.y1, q.u1, q.v1, c);
    pushVertex(out, q.x0, q.y1, q.u0, q.v1, c);
}

// No sprite files exist: round sprites are drawn as a disc, every other one as its box.
bool isRoundSprite(std::string_view name) {
    // A plain substring search over these exact spellings: "JoystickBase" matches, "KNOB" does
    // not.
    for (std::string_view word : {"circle", "Circle", "knob", "Knob", "round", "Round", "disc",
                                  "Disc", "joystick", "Joystick"}) {
        if (name.find(word) != std::string_view::npos) return true;
    }
    return false;
}

// A clockwise sweep from twelve o'clock over `fill` of the turn, as a fan from the centre with its
// rim on the rectangle, mapped onto the region like the full quad would be.
void pushRadial(std::vector<float>& out, const Quad& q, float fill, Color c) {
    constexpr int kSteps = 48;
    const float cx = (q.x0 + q.x1) * 0.5f, cy = (q.y0 + q.y1) * 0.5f;
    const float hw = (q.x1 - q.x0) * 0.5f, hh = (q.y1 - q.y0) * 0.5f;
    auto uvAt = [&](float x, float y, float& u, float& v) {
        u = q.u0 + (x - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0);
        v = q.v0 + (y - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0);
    };
    // Follows the ray at `turn` from the centre until it meets the nearer pair of sides. In a 100
    // by 50 box at turn 0.125, the sides allow k = 70.7 and the top 35.4, so the point is (cx +
    // 25, cy - 25), on the top edge. Y grows downwards, hence the minus on the cosine.
    auto rim = [&](float turn, float& x, float& y) {
        const float angle = turn * 2.0f * kPi;
        const float dx = std::sin(angle), dy = -std::cos(angle);
        const float k = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        x = cx + dx * k, y = cy + dy * k;
    };
    // Slices of 7.5 degrees at most: a quarter fill takes 12, and the smallest fill still gets
    // one.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * fill)));
    float cu, cv;
    uvAt(cx, cy, cu, cv);
    for (int i = 0; i < steps; ++i) {
        float ax, ay, bx, by, au, av, bu, bv;
        // The end of one slice and the start of the next come from the same formula, so neighbours
        // share their rim point and leave no gap.
        rim(fill * static_cast<float>(i) / steps, ax, ay);
        rim(fill * static_cast<float>(i + 1) / steps, bx, by);
        uvAt(ax, ay, au, av);
        uvAt(bx, by, bu, bv);
        pushVertex(out, cx, cy, cu, cv, c);
        pushVertex(out, ax, ay, au, av, c);
        pushVertex(out, bx, by, bu, bv, c);
    }
}

// A box with quarter discs for corners: three bands and four corners that never overlap, so a
// translucent colour stays even. `disc` is the atlas's disc region, (su, sv) a solid texel.
void pushRounded(std::vector<float>& out, const Quad& box, float radius, const AtlasGlyph& disc,
                 float su, float sv, Color c, const Rect* clip) {
    // Capped at half the shorter side, so opposite corners can't cross: a 40 by 10 box asked for 8
    // gets 5.
    const float r = std::min({radius, (box.x1 - box.x0) * 0.5f, (box.y1 - box.y0) * 0.5f});
    const float um = (disc.u0 + disc.u1) * 0.5f, vm = (disc.v0 + disc.v1) * 0.5f;
    // The disc's edge (half covered) lies 1.5 texels inside its region: the corners map the
    // quarter out to that edge, so each arc meets its straight sides without a step.
    const float k =
        (static_cast<float>(disc.width) * 0.5f - 1.5f) / (static_cast<float>(disc.width) * 0.5f);
    // With a disc 32 texels wide, k is 14.5 / 16 = 0.906. It comes from the width alone yet scales
    // v too, so the disc's region is taken to be square.
    const float u0 = um - (um - disc.u0) * k, v0 = vm - (vm - disc.v0) * k;
    const float u1 = um + (disc.u1 - um) * k, v1 = vm + (disc.v1 - vm) * k;
    // The middle band has the full width; the two below fit between the corners. When r is half
    // the height this one is empty and pushQuad drops it.
    pushQuad(out, {box.x0, box.y0 + r, box.x1, box.y1 - r, su, sv, su, sv}, c, clip);
    pushQuad(out, {box.x0 + r, box.y0, box.x1 - r, box.y0 + r, su, sv, su, sv}, c, clip);
    pushQuad(out, {box.x0 + r, box.y1 - r, box.x1 - r, box.y1, su, sv, su, sv}, c, clip);
    // Each corner puts the disc's centre (um, vm) at its inner point, so the arc faces outwards.
    pushQuad(out, {box.x0, box.y0, box.x0 + r, box.y0 + r, u0, v0, um, vm}, c, clip);
    pushQuad(out, {box.x1 - r, box.y0, box.x1, box.y0 + r, um, v0, u1, vm}, c, clip);
    pushQuad(out, {box.x0, box.y1 - r, box.x0 + r, box.y1, u0, vm, um, v1}, c, clip);
    pushQuad(out, {box.x1 - r, box.y1 - r, box.x1, box.y1, um, vm, u1, v1}, c, clip);
}

} // namespace

void Renderer::drawRect(Vec2 topLeft, Vec2 size, Color color) {
    // Both ends of the quad get the same texture place, so the whole rectangle samples one solid
    // texel.
    const float u = atlas ? atlas->solidU() : 0.5f, v = atlas ? atlas->solidV() : 0.5f;
    pushQuad(flatVertices,
             {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y, u, v, u, v}, color);
}

void Renderer::drawList(const DrawList& commands) {
    for (const DrawCommand& c : commands)
        drawCommand(c);
}

void Renderer::drawCommand(const DrawCommand& c) {
    if (c.kind == DrawKind::Text) {
        drawCommandText(c);
        return;
    }
    const Rect& r = c.rect;
    // Written as a negated "greater than" so that a NaN size is refused as well; one NaN or
    // infinity among the four makes the sum non-finite.
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x + r.y + r.width + r.height)) return;
    Quad q{r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 0, 0};
    if (atlas && isRoundSprite(c.sprite)) {
        const AtlasGlyph& d = atlas->disc();
        q.u0 = d.u0, q.v0 = d.v0, q.u1 = d.u1, q.v1 = d.v1;
    } else {
        q.u0 = q.u1 = atlas ? atlas->solidU() : 0.5f;
        q.v0 = q.v1 = atlas ? atlas->solidV() : 0.5f;
    }
    // A fill that is not finite counts as full.
    const float fill = std::clamp(std::isfinite(c.fillAmount) ? c.fillAmount : 1.0f, 0.0f, 1.0f);
    if (fill <= 0) return;
    const Rect* clip = c.clipped ? &c.clip : nullptr;
    // Rounding applies only to a full box without a sprite, so q.u0 and q.v0 are the solid texel
    // here. A partly filled box keeps square corners.
    if (atlas && fill >= 1 && c.cornerRadius >= 1 && std::isfinite(c.cornerRadius) &&
        c.sprite.empty()) {
        pushRounded(flatVertices, q, c.cornerRadius, atlas->disc(), q.u0, q.v0, c.color, clip);
        return;
    }
    if (fill < 1 && c.fillMethod == FillMethod::Radial) {
        pushRadial(flatVertices, q, fill, c.color);
        return;
    }
    // Keeps the left part and cuts the texture by the same share, so the picture is cropped, not
    // squeezed: 200 pixels at 0.25 leave the left 50.
    if (fill < 1 && c.fillMethod == FillMethod::Horizontal) {
        q.x1 = q.x0 + r.width * fill;
        q.u1 = q.u0 + (q.u1 - q.u0) * fill;
    } else if (fill < 1) {
        // The remaining case keeps the bottom part: 80 pixels at 0.25 leave the lowest 20.
        q.y0 = q.y1 - r.height * fill;
        q.v0 = q.v1 - (q.v1 - q.v0) * fill;
    }
    pushQuad(flatVertices, q, c.color, clip);
}

void Renderer::drawCommandText(const DrawCommand& c) {
    // The atlas is used below without a check, so it must exist whenever textFont does.
    if (!textFont || c.text.empty() || !(c.fontSize >= 1) || !std::isfinite(c.fontSize)) return;
    int px = static_cast<int>(std::lround(c.fontSize));
    const Font& face = c.bold && boldFont ? *boldFont : *textFont;
    TextLayout& layout = *textScratch;
    face.layout(layout, c.text, static_cast<float>(px), c.wrap ? c.rect.width : 0);
    // About a tenth smaller each time finds the size in a few layouts, and only for a text that
    // overflows.
    const int smallest = std::max(1, px / 2);
    // From 40 the sizes run 36, 33, 30, 27, 25, 23, 21, 20. The step is at least 1, so sizes under
    // 10 also come down and the loop ends; at half the size the text is drawn even if it still
    // overflows.
    while (c.shrinkToFit && px > smallest &&
           (layout.height > c.rect.height || layout.width > c.rect.width)) {
        px = std::max(smallest, px - std::max(1, px / 10));
        face.layout(layout, c.text, static_cast<float>(px), c.wrap ? c.rect.width : 0);
    }
    // Read as a grid of three columns by three rows: 5 gives column 2 and row 1, so across = 1
    // (right) and down = 0.5 (middle).
    const int a = static_cast<int>(sanitized(c.alignment));
    const float across = static_cast<float>(a % 3) * 0.5f, down = static_cast<float>(a / 3) * 0.5f;
    const float top = std::round(c.rect.y + (c.rect.height - layout.height) * down);
    const Rect* clip = c.clipped ? &c.clip : nullptr;
    for (const PlacedGlyph& g : layout.glyphs) {
        const AtlasGlyph& glyph = atlas->glyph(g.codepoint, px, c.bold);
        if (glyph.width == 0) continue;
        // Each line is aligned by its own width, while `top` places the block as a whole.
        const float left = std::round(
            c.rect.x + (c.rect.width - layout.lineWidths[static_cast<size_t>(g.line)]) * across);
        const float x = left + std::round(g.x) + static_cast<float>(glyph.offsetX);
        const float y = top + std::round(g.baseline) + static_cast<float>(glyph.offsetY);
        pushQuad(flatVertices,
                 {x, y, x + static_cast<float>(glyph.width), y + static_cast<float>(glyph.height),
                  glyph.u0, glyph.v0, glyph.u1, glyph.v1},
                 c.color, clip);
    }
}

void Renderer::drawText(std::string_view utf8, Vec2 topLeft, float pixelHeight, Color color) {
    // A NaN passes the "< 1" test, so isfinite has to catch it.
    if (!textFont || pixelHeight < 1 || !std::isfinite(pixelHeight)) return;
    // Glyphs are baked at whole pixel sizes and placed on whole pixels: sharp on every screen.
    const int px = static_cast<int>(std::lround(pixelHeight));
    TextLayout& layout = *textScratch;
    textFont->layout(layout, utf8, static_cast<float>(px));
    for (const PlacedGlyph& g : layout.glyphs) {
        const AtlasGlyph& a = atlas->glyph(g.codepoint, px);
        if (a.width == 0) continue;
        const float x = std::round(topLeft.x + g.x) + static_cast<float>(a.offsetX);
        const float y = std::round(topLeft.y + g.baseline) + static_cast<float>(a.offsetY);
        pushQuad(flatVertices,
                 {x, y, x + static_cast<float>(a.width), y + static_cast<float>(a.height), a.u0,
                  a.v0, a.u1, a.v1},
                 color);
    }
}

void Renderer::drawFlat() {
    glBindTexture(GL_TEXTURE_2D, gl->atlasTexture);
    // Done before the check for vertices, so a changed atlas is uploaded even on a frame without
    // 2D quads.
    if (atlas && atlas->takeChanged()) {
        // Rows are one byte a texel; GL's default alignment of 4 would skew an atlas whose width
        // is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->size(), atlas->size(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas->pixels());
    }
    if (flatVertices.empty()) return;
    const PixelSize size = pixelSize();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source colour is not multiplied by its alpha here, so the shader's output has to be
    // premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const detail::GlProgram& p = *gl->flat;
    p.use();
    glUniform2f(p.uniform("uScreenSize"), static_cast<float>(size.width),
                static_cast<float>(size.height));
    glUniform1i(p.uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    const auto bytes = static_cast<GLsizeiptr>(flatVertices.size() * sizeof(float));
    // Leaves flatVbo bound, which the upload on the next line relies on.
    Gl::reserve(GL_ARRAY_BUFFER, gl->flatVbo, bytes, gl->flatCapacity);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, flatVertices.data());
    glBindVertexArray(gl->flatVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flatVertices.size() / 8));
    countDraw(flatVertices.size() / 24, 5);
    glBindVertexArray(0);
    // Depth writes go back on because glClear obeys this mask: left off, a later depth clear would
    // do nothing.
    glDepthMask(GL_TRUE);
}

// Nothing is read yet; a second request before the save replaces the first.
void Renderer::requestScreenshot(std::filesystem::path file) {
    screenshotFile = std::move(file);
}

void Renderer::saveScreenshot(PixelSize size) {
    // Taken and cleared before the work, so one request makes one attempt, even if the write
    // fails.
    const std::filesystem::path file = std::move(screenshotFile);
    screenshotFile.clear();
    const auto rowBytes = static_cast<size_t>(size.width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(size.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the framebuffer bound at this moment, so the call belongs after the last draw and
    // before the buffers are swapped.
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; a PNG's at the top. The alpha channel is forced opaque:
    // what was on screen had no transparency.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // A setting of the whole library, which stays on for later writes too.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(file.string().c_str(), size.width, size.height, 4, pixels.data(),
                                  static_cast<int>(rowBytes));
    if (ok)
        logInfo(cat("render: screenshot saved to ", file.string()));
    else
        logError(cat("render: cannot write the screenshot ", file.string()));
}

} // namespace engine
