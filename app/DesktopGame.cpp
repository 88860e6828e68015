// The desktop game's start, main loop and shut-down.
#include "app/DesktopGame.h"

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EngineServices.h"
#include "app/GameWindow.h"
#include "engine/core/Log.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/World.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"

namespace app {

namespace {

constexpr const char* kStoreFile = "progress.db";

// The player runs the game from a terminal at times: its errors are worth seeing there.
class ErrorsToTerminal {
  public:
    ErrorsToTerminal()
        : sink(engine::addLogSink([](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) std::cerr << "robocity: " << line << "\n";
          })) {}
    ~ErrorsToTerminal() { engine::removeLogSink(sink); }
    ErrorsToTerminal(const ErrorsToTerminal&) = delete;
    ErrorsToTerminal& operator=(const ErrorsToTerminal&) = delete;

  private:
    int sink;
};

} // namespace

int runDesktopGame(GameWindow& window, const AppOptions& options) {
    ErrorsToTerminal errors;
    const std::filesystem::path dataDir = engine::userDataDir();
    if (dataDir.empty()) {
        std::cerr << "robocity: no home folder is known, so there is nowhere to keep the saved "
                     "progress (give one with --data-dir DIR)\n";
        return 2;
    }
    std::unique_ptr<engine::Store> store = engine::Store::open(dataDir / kStoreFile);
    if (!store) {
        std::cerr << "robocity: cannot keep the saved progress in " << dataDir.string() << "\n";
        return 2;
    }
    if (!store->notice().empty()) engine::logInfo(store->notice());
    engine::setCurrentStore(store.get());
    engine::sharedRandom().seed(std::random_device{}());

    int status = 0;
    {
        auto world = std::make_unique<engine::World>();
        auto manager = std::make_unique<engine::SceneManager>(*world, options.contentDir);
        engine::setCurrentSceneManager(manager.get());
        EngineServices::Options services;
        services.useAudioDevice = !options.isMuted;
        services.useDesktopServices = true;
        services.isMuted = options.isMuted;
        services.masterVolume = engine::settings().player.masterVolume;
        services.contentDir = options.contentDir;
        auto engineServices = std::make_unique<EngineServices>(*world, services);
        // After the services, so it draws the interface they lay out this frame.
        world->addSystem(window.renderer());

        if (manager->isValid() && manager->loadNow(0)) {
            engine::LoopDef loop;
            loop.beforeEachFrame = [&window](engine::World& w) {
                return window.renewLostContext(w);
            };
            engine::runWindowed(*world, window.window(), loop);
        } else {
            // The logged error above it says why.
            std::cerr << "robocity: the first scene of the build list did not load\n";
            status = 2;
        }

        // As the scenario runner does: the scenes' destroy hooks may still reach the manager
        // and the store, and the manager needs the world to leave it.
        for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world->scenes())) {
            world->unloadScene(scene.id);
        }
        world->removeSystem(window.renderer());
        engineServices.reset();
        manager.reset();
        engine::setCurrentSceneManager(nullptr);
        world.reset();
    }
    engine::setCurrentStore(nullptr);
    return status;
}

} // namespace app
