// Renderer: the System that draws the world each frame (sky, meshes, shadows, particles, then 2D on
// top) and presents it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"

namespace engine {

class Font;
class DrawList;
struct DrawCommand;
struct TextLayout;

enum class GraphicsApi {
    Desktop33, // OpenGL 3.3 core
    Es30,      // OpenGL ES 3.0, as on phones
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct RendererDef {
    GraphicsApi api = GraphicsApi::Desktop33;
    ShadowQuality shadows = ShadowQuality::Full;
    std::filesystem::path materialsFile = "content/materials.json";
    std::filesystem::path fontFile = "content/fonts/DejaVuSans.ttf";
    std::filesystem::path boldFontFile = "content/fonts/DejaVuSans-Bold.ttf";
    // The drawable's size in pixels; 0 x 0 while the window is minimised, and then nothing is
    // drawn.
    std::function<PixelSize()> pixelSize;
    // Called once the frame's drawing is all issued: shows it (swaps the window's buffers), or
    // hands it on to be shown when the next frame begins drawing.
    std::function<void()> present;
    // Called when a frame begins drawing, after the game's update and the render list: the
    // window shows the frame handed on before it here, so a rasteriser with threads of its own
    // draws that frame while the main thread updates the game.
    std::function<void()> beforeDrawing;
};

// What the last drawn frame asked of the GPU, counted as it was drawn.
struct FrameStats {
    size_t drawCalls = 0;
    size_t triangles = 0;
    // Between draws: programs, vertex arrays, materials, face windings, scissor cuts, buffers and
    // framebuffers set.
    size_t stateChanges = 0;
    // The fragments that passed the depth test in the 3D passes (sky, meshes, shadows and
    // particles), per pixel of the screen; negative when not counted.
    double overdraw = -1;
};

// Reads the scene and never changes it. beforeOverlay draws the 3D scene and the canvases laid
// out by the world's UiSystem; afterOverlay draws the overlay pass (engine::overlay()) and
// anything queued with drawRect/drawText, then saves a requested screenshot and presents.
// Needs a current GL context for its whole life.
class Renderer : public System {
  public:
    explicit Renderer(RendererDef def);
    ~Renderer() override;

    // False when a shader failed to build (logged); such a renderer presents a cleared screen.
    bool isValid() const;
    // True on a software rasteriser (Mesa's llvmpipe and the like), where every pixel and every
    // sample costs CPU time: the window then does without multisampling.
    bool isSoftware() const { return software; }
    MaterialLibrary& materials() { return library; }
    const RenderList& frame() const { return list; }
    PixelSize pixelSize() const;
    // From the next frame on.
    void setShadowQuality(ShadowQuality quality) { list.setShadowQuality(quality); }
    ShadowQuality shadowQuality() const { return list.shadows(); }

    const FrameStats& frameStats() const { return stats; }
    // While on, each frame counts its overdraw with a query that waits for the GPU at the end of
    // the 3D passes: for benchmarks. Desktop GL only (GLES 3.0 counts no samples): elsewhere the
    // figure stays negative.
    void setCountingOverdraw(bool on) { isCountingOverdraw = on; }

    // The next drawn frame goes to a PNG of the drawable's size. The result is logged.
    void requestScreenshot(std::filesystem::path file);
    bool isScreenshotPending() const { return !screenshotFile.empty(); }

    // 2D for the current frame, in pixels from the top left, drawn in the order queued.
    void drawRect(Vec2 topLeft, Vec2 size, Color color);
    // Top left of the text's first line box; '\n' breaks lines.
    void drawText(std::string_view utf8, Vec2 topLeft, float pixelHeight, Color color);
    // The interface's commands (a canvas's list, the overlay's), in order.
    void drawList(const DrawList& commands);
    // May be missing (no font file): text is then skipped.
    const Font* font() const { return textFont.get(); }

    void beforeOverlay(World& world) override;
    void afterOverlay(World& world) override;

  private:
    struct Gl;
    void drawScene(PixelSize size);
    void drawShadowMap(PixelSize size);
    void drawMeshes(PixelSize size);
    void countDraw(size_t triangles, size_t stateChanges) {
        ++stats.drawCalls;
        stats.triangles += triangles;
        stats.stateChanges += stateChanges;
    }
    void drawFlat();
    void saveScreenshot(PixelSize size);
    void drawCommand(const DrawCommand& command);
    void drawCommandText(const DrawCommand& command);

    RendererDef def;
    MaterialLibrary library;
    RenderList list;
    std::unique_ptr<Font> textFont;
    std::unique_ptr<Font> boldFont;
    std::unique_ptr<TextLayout> textScratch; // reused by every label, every frame
    std::unique_ptr<class GlyphAtlas> atlas;
    std::unique_ptr<Gl> gl;
    std::vector<float> flatVertices; // x, y, u, v, r, g, b, a
    std::filesystem::path screenshotFile;
    FrameStats stats;
    bool isCountingOverdraw = false;
    bool isDrawingFrame = false;
    bool software = false;
};

} // namespace engine
