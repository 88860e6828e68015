// The drawing benchmarks' window and world.
#include "BenchWindow.h"

#include <cstdlib>

#include "CityFlight.h"
#include "engine/render/Renderer.h"

#ifndef ROBOCITY_CONTENT_DIR
#define ROBOCITY_CONTENT_DIR "content"
#endif

namespace bench {

app::GameWindow* benchWindow() {
    static std::unique_ptr<app::GameWindow> window = [] {
        // Software rendering on two threads, so the figures mean the same on every machine and
        // a GPU does not hide the renderer's cost.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("LP_NUM_THREADS", "2", 1);
        app::GameWindowDef def;
        def.width = 1280;
        def.height = 720;
        def.isVsync = false;
        def.contentDir = ROBOCITY_CONTENT_DIR;
        return app::GameWindow::open(def);
    }();
    return window.get();
}

WindowWorld::WindowWorld(app::GameWindow& gameWindow)
    : window(gameWindow), world(std::make_unique<engine::World>()),
      manager(std::make_unique<engine::SceneManager>(*world, ROBOCITY_CONTENT_DIR)) {
    engine::setCurrentSceneManager(manager.get());
    app::EngineServices::Options options;
    options.contentDir = ROBOCITY_CONTENT_DIR;
    services = std::make_unique<app::EngineServices>(*world, options);
    world->addSystem(window.renderer());
}

WindowWorld::~WindowWorld() {
    unloadScenes(*world);
    world->removeSystem(window.renderer());
    services.reset();
    manager.reset();
    engine::setCurrentSceneManager(nullptr);
}

} // namespace bench
