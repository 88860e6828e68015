// The window the drawing benchmarks share, and a game world wired to draw into it.
#pragma once

#include <memory>

#include "app/EngineServices.h"
#include "app/GameWindow.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace bench {

// One 1280x720 window on Mesa's software renderer with two threads, for every repetition of
// every side: opening one costs more than the frames timed. nullptr when it does not open.
app::GameWindow* benchWindow();

// A game world drawn in the bench window, wired as the game wires it, and taken apart in the
// order the game uses (scenes, renderer, services, manager).
struct WindowWorld {
    app::GameWindow& window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneManager> manager;
    std::unique_ptr<app::EngineServices> services;

    explicit WindowWorld(app::GameWindow& gameWindow);
    WindowWorld(const WindowWorld&) = delete;
    WindowWorld& operator=(const WindowWorld&) = delete;
    ~WindowWorld();
};

} // namespace bench
