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

// A chain of templates each holding the next: past this the innermost is refused, since reading
// a template recurses into the templates it holds.
constexpr int kMaxTemplateDepth = 16;

struct BuildEntry {
    std::string name; // the scene's name, e.g. "MainMenu3"
    std::string file; // relative to the content folder, e.g. "scenes/MainMenu3.json"
};

// An asynchronous load: progress rises to 0.9 while the scene is read and
// built, then holds until activation is allowed, then the switch happens at
// the end of a frame and isDone() turns true with progress 1. A refused scene
// ends the load too: isDone() and failed() are true, progress stays below 1.
class AsyncLoad : public std::enable_shared_from_this<AsyncLoad> {
  public:
    float progress() const { return loadProgress; }
    bool isDone() const { return done; }
    bool failed() const { return refused; }
    bool allowActivation = true;

    // co_await load->completion() in a timed sequence; keeps the load alive while waiting.
    WaitUntil completion() const;

  private:
    friend class SceneManager;
    float loadProgress = 0;
    bool done = false;
    bool refused = false;
};

// Adds itself to the world's systems and removes itself when destroyed; it
// must not outlive the world. Spawned copies may point at its templates, so it
// lives as long as the game runs.
class SceneManager : public System {
  public:
    // Reads content/build.json. Check isValid(): a broken build list is logged
    // with its file and place, and nothing can be loaded by name or index.
    SceneManager(World& world, std::filesystem::path contentDir);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    bool isValid() const;
    const std::vector<BuildEntry>& buildList() const;
    int buildIndexOf(std::string_view sceneName) const; // -1 when not listed

    // As the game asks: the switch happens at the end of the current frame. A
    // scene that cannot be loaded is logged and the current one keeps running.
    // Of several requests in one frame, the last one wins.
    void load(std::string_view sceneName);
    void load(int buildIndex);
    // Read over the next frames. A scene that is not listed gives a load that
    // has already failed, and a logged message.
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view sceneName);
    std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);

    // Now, outside any frame (the scenario runner's load, the first scene at start).
    // False, with a logged message, when the scene is refused.
    bool loadNow(std::string_view sceneName, bool additive = false);
    bool loadNow(int buildIndex, bool additive = false);
    // Loads a scene file that is not in the build list (tests, tools); works
    // without a valid build list. The scene is named after the file's stem.
    bool loadFileNow(const std::filesystem::path& file, bool additive = false);

    std::string activeSceneName() const; // "" when no scene is loaded
    int activeSceneBuildIndex() const;   // -1 when none, or not from the build list

    // Templates from content/templates/NAME.json, parsed once on first use;
    // nullptr (and a logged message) when missing or broken. The pointer stays
    // good as long as the manager lives. Templates hold instances of templates
    // at most kMaxTemplateDepth deep.
    const Template* findTemplate(std::string_view name);

    void beforeFrame(World& world) override; // reads the files of asynchronous loads
    void endFrame(World& world) override;    // switches scenes

  private:
    struct State;
    std::unique_ptr<State> state;
};

// The scene manager of the running game, for game code; installed by the app.
SceneManager& scenes();
void setCurrentSceneManager(SceneManager* manager);

} // namespace engine
