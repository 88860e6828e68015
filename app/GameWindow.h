// GameWindow: the game's window and the renderer that draws into it, opened together.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {
class Window;
class World;
} // namespace engine

namespace app {

struct GameWindowDef {
    bool isEs = false; // OpenGL ES 3.0, as on phones, instead of desktop GL 3.3
    bool isFullscreen = false;
    bool isTouchOnly = false; // the phone profile: the mouse is one finger, keys off but back
    bool isVsync = true;      // benchmarks turn it off to see frames beyond the display's rate
    int multisamples = 4;     // 0 for none; none on a software rasteriser whatever is asked
    bool losesContextInBackground = false; // the test hook of engine::WindowDef
    engine::ShadowQuality shadows = engine::ShadowQuality::Full;
    int width = 1280; // screen points
    int height = 720;
    std::filesystem::path contentDir; // holds materials.json
};

class GameWindow {
  public:
    // nullptr, with the reason logged, when the window, its context or its shaders fail.
    static std::unique_ptr<GameWindow> open(const GameWindowDef& def);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    engine::Window& window() { return *native; }
    engine::Renderer& renderer() { return *drawing; }
    // After the window made a new GL context (one lost in the background), a new renderer takes
    // the old one's place in `world`; false when its shaders do not build.
    bool renewLostContext(engine::World& world);

  private:
    GameWindow() = default;
    static std::unique_ptr<GameWindow> openWith(const GameWindowDef& def);
    // The renderer's GL objects belong to the window's context, so it goes first.
    std::unique_ptr<engine::Window> native;
    std::unique_ptr<engine::Renderer> drawing;
    engine::RendererDef rendererDef;
    int drawnGeneration = 0; // the window's context generation the renderer was made on
};

} // namespace app
