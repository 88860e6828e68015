// Scene loading: the build list, scene and template files, synchronous and
// asynchronous loads, and the active scene's name and build index.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"

namespace engine {

class World;

struct BuildEntry {
    std::string name; // the scene's name, e.g. "MainMenu3"
    std::string file; // relative to the content folder, e.g. "scenes/MainMenu3.json"
};

// An asynchronous load: progress rises to 0.9 while the scene is read and
// built, then holds until activation is allowed, then the switch happens at
// the end of a frame and isDone() turns true with progress 1.
class AsyncLoad {
  public:
    float progress() const { return loadProgress; }
    bool isDone() const { return done; }
    bool failed() const { return refused; }
    bool allowActivation = true;

    // co_await load->completion() in a timed sequence.
    WaitUntil completion() const;

  private:
    friend class SceneManager;
    float loadProgress = 0;
    bool done = false;
    bool refused = false;
};

class SceneManager : public System {
  public:
    // Reads content/build.json. Check isValid(): a broken build list is logged
    // with its file and place, and nothing can be loaded.
    SceneManager(World& world, std::filesystem::path contentDir);
    ~SceneManager() override;
    bool isValid() const;
    const std::vector<BuildEntry>& buildList() const;
    int buildIndexOf(std::string_view sceneName) const; // -1 when not listed

    // As the game asks: the switch happens at the end of the current frame. A
    // scene that cannot be loaded is logged and the current one keeps running.
    void load(std::string_view sceneName);
    void load(int buildIndex);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view sceneName);
    std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);

    // Now, outside any frame (the scenario runner's load, the first scene at start).
    // False, with a logged message, when the scene is refused.
    bool loadNow(std::string_view sceneName, bool additive = false);
    bool loadNow(int buildIndex, bool additive = false);
    // Loads a scene file that is not in the build list (tests, tools).
    bool loadFileNow(const std::filesystem::path& file, bool additive = false);

    std::string activeSceneName() const;
    int activeSceneBuildIndex() const;

    // Templates from content/templates/NAME.json, parsed once on first use;
    // nullptr (and a logged message) when missing or broken.
    const Template* findTemplate(std::string_view name);

    void endFrame(World& world) override;
    void beforeFrame(World& world) override;

  private:
    struct State;
    std::unique_ptr<State> state;
};

// The scene manager of the running game, for game code; installed by the app.
SceneManager& scenes();
void setCurrentSceneManager(SceneManager* manager);

} // namespace engine
