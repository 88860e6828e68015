// Scene loading: the build list, loads now, at the end of the frame and over
// several frames, and the template cache.
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RegularFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/detail/BuildList.h"
#include "engine/scene/detail/SceneBuilder.h"
#include "engine/scene/detail/SceneParser.h"

namespace engine {
namespace {

// Not owned. The destructor of the installed manager clears it, so it does not outlive that
// manager.
SceneManager* currentManager = nullptr;

// A file of the content folder and the scene it becomes.
struct SceneTarget {
    std::string sceneName;
    // Stays -1 for a scene that is loaded by name only or from a file the build list does not
    // hold.
    int buildIndex = -1;
    std::filesystem::path file;
    std::string label; // the file as messages name it
};

// Which optional is set tells the stage: neither means the file is still to be read, text means it
// is still to be checked, description means it is ready. beforeFrame moves an entry one stage per
// frame and endFrame takes out the ready ones.
struct AsyncEntry {
    SceneTarget target;
    // Shared with the caller, who may drop the handle without stopping the load.
    std::shared_ptr<AsyncLoad> load;
    std::optional<std::string> text;
    std::optional<detail::SceneDescription> description; // checked, waiting for activation
};

// Progress moves in steps: 0.5 once read, 0.9 once checked, 1 once activated. A load held back by
// allowActivation therefore rests at 0.9.
constexpr float kProgressRead = 0.5f;
constexpr float kProgressChecked = 0.9f;

} // namespace

WaitUntil AsyncLoad::completion() const {
    // The captured pointer keeps the load alive as long as something waits on it. shared_from_this
    // needs an owning shared_ptr, which loadAsync provides through make_shared. A refused load is
    // done too, so the wait also ends on failure.
    return waitUntil([self = shared_from_this()] { return self->isDone(); });
}

// All ways of loading meet in activate: loadNow and loadFileNow reach it at once through
// loadTarget, load() through requested at the end of the frame, and loadAsync through asyncLoads
// after its file was read and checked in separate frames.
struct SceneManager::State {
    State(World& w, std::filesystem::path dir) : world(w), contentDir(std::move(dir)) {}

    World& world;
    std::filesystem::path contentDir;
    // While false, both targetOf overloads refuse; loadFileNow does not ask them and still works.
    bool valid = false;
    std::string buildListProblem; // why the build list was refused, for every refused load
    std::vector<BuildEntry> buildList;
    std::vector<BuildEntry> byName; // loaded by name only, with no build index

    // Template trees live here, never started; a refused template leaves nothing behind.
    World prototypes{true};
    // Callers keep raw Template pointers, so each one sits behind a unique_ptr and keeps its
    // address when the map grows. Declared after prototypes, the templates are destroyed before
    // the world their handles refer to.
    StringMap<std::unique_ptr<Template>> templates;
    std::vector<std::string> templatesBeingRead; // a template that holds an instance of itself
    // The first reason of the current outermost template read: the innermost refusal, which
    // every enclosing template and the scene repeat, since it names the file and the place.
    std::string templateProblem;

    // There is one slot, so the last accepted load() of a frame wins.
    std::optional<SceneTarget> requested; // load(): switched at the end of the frame
    std::vector<AsyncEntry> asyncLoads;
    // The -1 matches no frame count from zero up, so the first frame is not skipped.
    long long lastBeforeFrame = -1;
    long long lastEndFrame = -1;

    // Both paths are brought to the same resolved form before they are compared. With content in
    // /game/content, the file /game/content/a/../b.json becomes "b.json"; a file outside the
    // folder would start with ".." and keeps its own path.
    std::string labelOf(const std::filesystem::path& file) const {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::weakly_canonical(contentDir, ec);
        const std::filesystem::path full = std::filesystem::weakly_canonical(file, ec);
        const std::filesystem::path relative = full.lexically_relative(base);
        if (!ec && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
        return file.generic_string();
    }

    // The index must be in range; both callers make sure of that first.
    SceneTarget targetOfEntry(int index) const {
        const BuildEntry& entry = buildList[static_cast<size_t>(index)];
        return {entry.name, index, contentDir / entry.file, labelOf(contentDir / entry.file)};
    }

    // The build list is searched before byName, so a name in both keeps its build index. An empty
    // result has already been logged, and callers need not report it again.
    std::optional<SceneTarget> targetOf(std::string_view name) const {
        if (!valid) {
            logError(cat("scene \"", name,
                         "\" cannot be loaded: the build list is broken: ", buildListProblem));
            return std::nullopt;
        }
        for (size_t i = 0; i < buildList.size(); ++i) {
            if (buildList[i].name == name) return targetOfEntry(static_cast<int>(i));
        }
        for (const BuildEntry& entry : byName) {
            if (entry.name == name)
                return SceneTarget{entry.name, -1, contentDir / entry.file,
                                   labelOf(contentDir / entry.file)};
        }
        logError(cat("scene \"", name, "\" is not in the build list (build.json)"));
        return std::nullopt;
    }

    std::optional<SceneTarget> targetOf(int index) const {
        if (!valid) {
            logError(cat("build index ", index,
                         " cannot be loaded: the build list is broken: ", buildListProblem));
            return std::nullopt;
        }
        // With three scenes, 0 to 2 pass while -1 and 3 are refused.
        if (index < 0 || static_cast<size_t>(index) >= buildList.size()) {
            logError(cat("build index ", index, " is not in the build list (", buildList.size(),
                         " scenes)"));
            return std::nullopt;
        }
        return targetOfEntry(index);
    }

    std::optional<std::string> readFile(const SceneTarget& target) const {
        FileText read = readContentFile(target.file, kMaxContentFileBytes);
        if (!read.text) logError(cat(target.label, ": cannot read the file: ", read.problem));
        // The text is a member of a local, which return would copy; the move avoids duplicating
        // the whole file.
        return std::move(read.text);
    }

    // This closes the recursion: findTemplate calls readTemplate, whose parse calls this lookup,
    // which calls findTemplate for the inner template. The function holds references to the
    // manager and this state, so it must not outlive them.
    detail::TemplateLookup lookupIn(SceneManager& manager) const {
        return [&manager, this](std::string_view name, std::string& why) {
            const Template* found = manager.findTemplate(name);
            if (!found) why = templateProblem;
            return found;
        };
    }

    // Every message is logged but only the first is kept. If A holds a broken B, B is refused
    // first, and A's own refusal does not replace that reason.
    void refuseTemplate(std::string message) {
        logError(message);
        if (templateProblem.empty()) templateProblem = std::move(message);
    }

    // Creates nothing in the running world, but it can add templates to the cache through the
    // lookup, even though it is const.
    bool check(const SceneTarget& target, std::string_view text,
               detail::SceneDescription& description, SceneManager& manager) const {
        std::string error;
        const detail::TemplateLookup lookup = lookupIn(manager);
        if (detail::parseSceneText(text, target.label, detail::FileKind::Scene, lookup, description,
                                   error))
            return true;
        logError(error);
        return false;
    }

    // The description was checked whole before this point, so the old scene
    // goes only when the new one is sure to load. Checking first, instead of
    // building into a staging area, also spares a refused file any objects to
    // release, and the good case a second copy.
    void activate(const SceneTarget& target, const detail::SceneDescription& description,
                  bool additive) {
        if (!additive) {
            // The ids are collected before the first unload, so no unload can disturb the list
            // being walked.
            std::vector<SceneId> loaded;
            for (const SceneInfo& scene : world.scenes())
                loaded.push_back(scene.id);
            for (SceneId scene : loaded)
                world.unloadScene(scene);
        }
        // The new scene is created and made active before its objects are built. An additive load
        // switches the active scene as well and leaves the others loaded.
        world.setActiveScene(world.createScene(target.sceneName, target.buildIndex));
        // Started together, so the first creation hook can already find the last root by name.
        world.start(detail::buildObjects(world, description));
    }

    // Both ways to fail come before activate, so a false result means the loaded scenes were left
    // alone.
    bool loadTarget(const SceneTarget& target, bool additive, SceneManager& manager) {
        const std::optional<std::string> text = readFile(target);
        if (!text) return false;
        detail::SceneDescription description;
        if (!check(target, *text, description, manager)) return false;
        activate(target, description, additive);
        return true;
    }

    // A failure is not cached, so the next request reads the file again. Templates nested in this
    // one enter the cache first, while the parse is still running.
    const Template* readTemplate(std::string_view name, SceneManager& manager) {
        const std::string label = cat("templates/", name, ".json");
        const FileText read = readContentFile(contentDir / label, kMaxContentFileBytes);
        if (!read.text) {
            refuseTemplate(cat(label, ": cannot read the file: ", read.problem));
            return nullptr;
        }
        detail::SceneDescription description;
        std::string error;
        if (!detail::parseSceneText(*read.text, label, detail::FileKind::Template,
                                    lookupIn(manager), description, error)) {
            refuseTemplate(error);
            return nullptr;
        }
        const std::vector<SceneObject*> roots = detail::buildObjects(prototypes, description);
        // The line below takes roots[0] on the strength of this, and release builds drop the
        // assert, so the rule has to hold from the parse as FileKind::Template.
        assert(roots.size() == 1 && "a template file holds one root");
        // This does insert: findTemplate has already missed in the cache, and a nested read of the
        // same name is refused as an instance of itself.
        auto added = templates.emplace(
            std::string(name), std::make_unique<Template>(std::string(name), roots[0]->handle()));
        return added.first->second.get();
    }
};

SceneManager::SceneManager(World& world, std::filesystem::path contentDir)
    : state(std::make_unique<State>(world, std::move(contentDir))) {
    std::string error;
    // A broken build list does not throw; the manager exists, and each later load by name or index
    // repeats the reason.
    state->valid = detail::readBuildList(state->contentDir, state->buildList, state->byName, error);
    if (!state->valid) {
        // Logged before the move below empties the string.
        logError(error);
        state->buildListProblem = std::move(error);
    }
    // Comes last, so the world only gets to know a manager whose state is complete.
    world.addSystem(*this);
}

SceneManager::~SceneManager() {
    // Must come before the state is destroyed, because beforeFrame and endFrame both use it.
    state->world.removeSystem(*this);
    if (currentManager == this) currentManager = nullptr;
}

bool SceneManager::isValid() const {
    return state->valid;
}

const std::vector<BuildEntry>& SceneManager::buildList() const {
    return state->buildList;
}

int SceneManager::buildIndexOf(std::string_view sceneName) const {
    // Scenes that load by name only also give -1, the same as an unknown name, and nothing is
    // logged.
    for (size_t i = 0; i < state->buildList.size(); ++i) {
        if (state->buildList[i].name == sceneName) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::load(std::string_view sceneName) {
    // A refused name leaves an earlier request of the same frame in place.
    if (std::optional<SceneTarget> target = state->targetOf(sceneName))
        state->requested = std::move(target);
}

void SceneManager::load(int buildIndex) {
    if (std::optional<SceneTarget> target = state->targetOf(buildIndex))
        state->requested = std::move(target);
}

namespace {
// Hands the handle back even when nothing was queued, so callers of loadAsync do not get null.
std::shared_ptr<AsyncLoad> queueAsync(std::optional<SceneTarget> target,
                                      std::vector<AsyncEntry>& queue,
                                      const std::shared_ptr<AsyncLoad>& load) {
    if (target) queue.push_back({std::move(*target), load, std::nullopt, std::nullopt});
    return load;
}
} // namespace

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view sceneName) {
    auto load = std::make_shared<AsyncLoad>();
    std::optional<SceneTarget> target = state->targetOf(sceneName);
    // Finished on the spot, since no queue entry will ever do it; completion() then ends at once,
    // and refused tells this apart from success.
    if (!target) load->done = load->refused = true;
    return queueAsync(std::move(target), state->asyncLoads, load);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int buildIndex) {
    auto load = std::make_shared<AsyncLoad>();
    std::optional<SceneTarget> target = state->targetOf(buildIndex);
    if (!target) load->done = load->refused = true;
    return queueAsync(std::move(target), state->asyncLoads, load);
}

bool SceneManager::loadNow(std::string_view sceneName, bool additive) {
    const std::optional<SceneTarget> target = state->targetOf(sceneName);
    // The switch happens inside this call: unless additive, the old scenes are unloaded before it
    // returns.
    return target && state->loadTarget(*target, additive, *this);
}

bool SceneManager::loadNow(int buildIndex, bool additive) {
    const std::optional<SceneTarget> target = state->targetOf(buildIndex);
    return target && state->loadTarget(*target, additive, *this);
}

bool SceneManager::loadFileNow(const std::filesystem::path& file, bool additive) {
    SceneTarget target;
    // A relative path is taken from the content folder, not from the working directory.
    target.file = file.is_absolute() ? file : state->contentDir / file;
    target.label = state->labelOf(target.file);
    // The name comes from the file, so "levels/cave.json" becomes "cave" even if the build list
    // names that scene otherwise.
    target.sceneName = file.stem().string();
    for (size_t i = 0; i < state->buildList.size(); ++i) {
        // Compares text, so the build list must spell the file as the label does: relative to the
        // content folder, with forward slashes.
        if (state->buildList[i].file == target.label) target.buildIndex = static_cast<int>(i);
    }
    return state->loadTarget(target, additive, *this);
}

std::string SceneManager::activeSceneName() const {
    const SceneInfo* info = state->world.sceneInfo(state->world.activeScene());
    return info ? info->name : std::string();
}

int SceneManager::activeSceneBuildIndex() const {
    const SceneInfo* info = state->world.sceneInfo(state->world.activeScene());
    return info ? info->buildIndex : -1;
}

// Returns a cached template or reads it now. Every refusal gives null and leaves its reason in
// templateProblem for the lookup to pass on.
const Template* SceneManager::findTemplate(std::string_view name) {
    if (auto it = state->templates.find(name); it != state->templates.end())
        return it->second.get();
    std::vector<std::string>& reading = state->templatesBeingRead;
    // Only the outermost call clears the reason; a nested call would wipe out the one its
    // enclosing templates are to repeat.
    if (reading.empty()) state->templateProblem.clear();
    // The name becomes part of a path, and a separator in it could lead out of templates/.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) {
        state->refuseTemplate(
            cat("template name \"", name, "\" is not a file name under templates/"));
        return nullptr;
    }
    // If A holds B and B holds A, reading is [A, B] when A is asked for again. A is not cached
    // until its parse ends, so only this list can reveal the loop.
    if (std::find(reading.begin(), reading.end(), name) != reading.end()) {
        state->refuseTemplate(
            cat("templates/", name, ".json: template ", name, " holds an instance of itself"));
        return nullptr;
    }
    // Counts the templates still open around this one, so a chain of exactly kMaxTemplateDepth is
    // accepted and one more is refused.
    if (reading.size() >= static_cast<size_t>(kMaxTemplateDepth)) {
        std::string chain;
        for (const std::string& outer : reading)
            chain += outer + " > ";
        state->refuseTemplate(cat("templates/", name, ".json: templates nest deeper than ",
                                  kMaxTemplateDepth, " levels (", chain, name, ")"));
        return nullptr;
    }
    reading.emplace_back(name);
    const Template* found = state->readTemplate(name, *this);
    // Runs after a failed read as well, or the name would look like a recursion on the next
    // request.
    reading.pop_back();
    return found;
}

void SceneManager::beforeFrame(World& world) {
    // Added to the world twice by mistake, a load must still advance once a frame.
    if (world.time().frameCount == state->lastBeforeFrame) return;
    state->lastBeforeFrame = world.time().frameCount;
    std::vector<AsyncEntry>& queue = state->asyncLoads;
    // One stage per entry and frame: a load read in frame 1 is checked in frame 2, and can be
    // activated at the end of frame 2 at the earliest.
    for (size_t i = 0; i < queue.size();) {
        AsyncEntry& entry = queue[i];
        bool ok = true;
        if (entry.description) {
            // Read and checked: waits for activation at the end of a frame.
        } else if (!entry.text) {
            entry.text = state->readFile(entry.target);
            ok = entry.text.has_value();
            if (ok) entry.load->loadProgress = kProgressRead;
        } else {
            detail::SceneDescription description;
            ok = state->check(entry.target, *entry.text, description, *this);
            if (ok) {
                entry.description = std::move(description);
                // The description replaces the text, which need not stay in memory while the load
                // waits for activation.
                entry.text.reset();
                entry.load->loadProgress = kProgressChecked;
            }
        }
        if (ok) {
            ++i;
            continue;
        }
        entry.load->done = entry.load->refused = true;
        // The next entry slides into position i, so i does not advance here. The reference entry
        // is invalid from this point on.
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SceneManager::endFrame(World& world) {
    if (world.time().frameCount == state->lastEndFrame) return;
    state->lastEndFrame = world.time().frameCount;
    // Moved out first: the hooks of the switch may ask for the next load.
    if (state->requested) {
        const SceneTarget target = std::move(*state->requested);
        state->requested.reset();
        // The result is not needed: a failure is already logged and the old scene keeps running.
        state->loadTarget(target, false, *this);
    }
    std::vector<AsyncEntry>& queue = state->asyncLoads;
    for (size_t i = 0; i < queue.size();) {
        // Loads whose owner withholds activation stay queued without blocking those behind them.
        if (!queue[i].description || !queue[i].load->allowActivation) {
            ++i;
            continue;
        }
        // Moved out and erased before activating, because a hook may call loadAsync and make the
        // vector reallocate. Several ready loads run in queue order, each replacing the scene
        // before it, so the last one remains.
        AsyncEntry entry = std::move(queue[i]);
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        state->activate(entry.target, *entry.description, false);
        entry.load->loadProgress = 1;
        // Set after the switch, so code that runs during activation still sees the load as
        // unfinished.
        entry.load->done = true;
    }
}

SceneManager& scenes() {
    assert(currentManager && "no scene manager installed");
    return *currentManager;
}

void setCurrentSceneManager(SceneManager* manager) {
    // Takes no ownership; null uninstalls the current manager, after which scenes() must not be
    // called.
    currentManager = manager;
}

} // namespace engine
