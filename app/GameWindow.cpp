// Opening the window, its GL context and the renderer.
#include "app/GameWindow.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {

std::unique_ptr<GameWindow> GameWindow::open(const GameWindowDef& def) {
    std::unique_ptr<GameWindow> opened = openWith(def);
    // A software rasteriser shades every sample on the CPU: four of them cost a frame four
    // times over (a cleared window alone falls to some 70 frames a second), so it goes without.
    if (opened && def.multisamples > 0 && opened->drawing->isSoftware()) {
        opened.reset();
        GameWindowDef single = def;
        single.multisamples = 0;
        opened = openWith(single);
    }
    return opened;
}

std::unique_ptr<GameWindow> GameWindow::openWith(const GameWindowDef& def) {
    engine::WindowDef windowDef;
    windowDef.width = def.width;
    windowDef.height = def.height;
    windowDef.isEs = def.isEs;
    windowDef.isFullscreen = def.isFullscreen;
    windowDef.isTouchOnly = def.isTouchOnly;
    windowDef.isVsync = def.isVsync;
    windowDef.multisamples = def.multisamples;
    windowDef.losesContextInBackground = def.losesContextInBackground;
    std::unique_ptr<GameWindow> opened(new GameWindow());
    opened->native = engine::Window::open(windowDef);
    if (!opened->native) return nullptr;

    engine::Window& window = *opened->native;
    engine::RendererDef& rendererDef = opened->rendererDef;
    rendererDef.api = window.isEs() ? engine::GraphicsApi::Es30 : engine::GraphicsApi::Desktop33;
    rendererDef.materialsFile = def.contentDir / "materials.json";
    rendererDef.shadows = def.shadows;
    // The fonts ship in the content folder (scripts/copy-fonts puts Debian's DejaVu there).
    rendererDef.fontFile = def.contentDir / "fonts" / "DejaVuSans.ttf";
    rendererDef.boldFontFile = def.contentDir / "fonts" / "DejaVuSans-Bold.ttf";
    rendererDef.pixelSize = [&window] {
        const engine::WindowSize size = window.pixelSize();
        return engine::PixelSize{size.width, size.height};
    };
    rendererDef.present = [&window] { window.finishFrame(); };
    rendererDef.beforeDrawing = [&window] { window.presentFrame(); };
    opened->drawing = std::make_unique<engine::Renderer>(rendererDef);
    if (!opened->drawing->isValid()) {
        engine::logError("window: the renderer's shaders did not build on this GL context");
        return nullptr;
    }
    return opened;
}

bool GameWindow::renewLostContext(engine::World& world) {
    if (native->contextGeneration() == drawnGeneration) return true;
    drawnGeneration = native->contextGeneration();
    world.removeSystem(*drawing);
    // The old renderer goes first: its GL names mean nothing on the new context, and freeing them
    // after the new renderer was made would free the new one's objects, which carry the same
    // numbers.
    drawing.reset();
    drawing = std::make_unique<engine::Renderer>(rendererDef);
    world.addSystem(*drawing);
    if (drawing->isValid()) return true;
    engine::logError("window: the renderer's shaders did not build on the new GL context");
    return false;
}

GameWindow::~GameWindow() = default;

} // namespace app
