// One scenario: a fresh world, scene manager, store and recordings, then its lines in order.
#include "app/ScenarioRunner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/CommandTable.h"
#include "app/EngineServices.h"
#include "app/FrameDriver.h"
#include "app/ScenarioContext.h"
#include "app/ScenarioLimits.h"
#include "app/ScenarioParser.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RegularFile.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/World.h"
#include "engine/platform/UserFolders.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"

namespace app {

using engine::cat;

namespace {

// Runs a scenario against application state that is set up anew for every run. runFile reads the
// text and passes it to runText, which parses it, checks the command names, resets the engine's
// global state, opens a store, builds the world with its scene manager and services, and calls one
// handler per line until one does not succeed. The current store, the current scene manager and
// the data folder override are global, so runs must not overlap, and the teardown at the end
// follows a fixed order.
constexpr const char* kStoreFile = "progress.db";

// A private folder for a scenario without --data-dir: the game may write its
// data folder (the analytics event file), and must never write the player's.
std::filesystem::path makeTemporaryDir() {
    // mkdtemp writes the folder's real name over the six X characters, so it needs a buffer of its
    // own that it may change. An empty path tells the caller that it failed, with the reason in
    // errno.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "robocity-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

FileResult failure(FileResult::Status status, std::string message, int checkCount = 0) {
    FileResult r;
    r.status = status;
    r.message = std::move(message);
    r.checkCount = checkCount;
    return r;
}

} // namespace

ScenarioRunner::ScenarioRunner(RunSettings runSettings) : settings(std::move(runSettings)) {
    // The driver made here belongs to the runner. A non-null headless also serves runText later as
    // the sign that there is no window.
    if (!settings.frames) {
        headless = std::make_unique<FrameDriver>();
        settings.frames = headless.get();
    }
    // The sink holds a pointer to this runner, so it must be removed before logLines goes away.
    // The destructor does that.
    logSink = engine::addLogSink(
        [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
}

ScenarioRunner::~ScenarioRunner() {
    engine::removeLogSink(logSink);
}

FileResult ScenarioRunner::runFile(const std::string& file) {
    const engine::FileText read = engine::readRegularFile(file, kMaxScenarioBytes);
    if (!read.text)
        return failure(FileResult::Status::Unreadable, cat(file, ": cannot read: ", read.problem));
    return runText(file, *read.text);
}

FileResult ScenarioRunner::runText(const std::string& name, const std::string& text) {
    ParsedScenario parsed = parseScenario(text);
    if (!parsed.error.empty()) {
        return failure(FileResult::Status::Failed,
                       cat(name, ":", parsed.errorLine, ": ", parsed.error));
    }
    // Every command is known before anything runs: a typo at the end fails at once.
    for (const ScenarioLine& line : parsed.lines) {
        // A quoted word is never taken as a command, even when its text matches one.
        const Token& command = line.tokens[0];
        if (command.isQuoted || !scenarioCommands().find(command.text)) {
            return failure(
                FileResult::Status::Failed,
                cat(name, ":", line.number, ": unknown command \"", echo(command.text), "\""));
        }
    }

    // The reset comes before the run, so whatever the previous scenario left behind does not
    // matter. A file refused above returns before any of this state is touched.
    engine::registry().resetStatics();
    engine::clearRecordings();
    engine::sharedRandom().seed(settings.seed);
    engine::setCurrentPlatform(settings.isAndroid ? engine::PlatformKind::Android
                                                  : engine::PlatformKind::Desktop);
    // Cleared before the store is opened, so that the last line quoted when opening fails belongs
    // to this run.
    logLines.clear();

    std::filesystem::path temporaryDir;
    std::unique_ptr<engine::Store> store;
    if (settings.dataDir.empty()) {
        temporaryDir = makeTemporaryDir();
        if (temporaryDir.empty()) {
            return failure(
                FileResult::Status::Unreadable,
                cat(name, ": cannot make a temporary data folder: ", std::strerror(errno)));
        }
        engine::setUserDataDirOverride(temporaryDir);
        store = engine::Store::openInMemory();
    } else {
        store = engine::Store::open(settings.dataDir / kStoreFile);
        if (!store) {
            const std::string why = logLines.empty() ? std::string("see the log") : logLines.back();
            return failure(
                FileResult::Status::Unreadable,
                cat(name, ": cannot open the store in ", settings.dataDir.string(), ": ", why));
        }
    }
    engine::setCurrentStore(store.get());

    FileResult result;
    {
        auto world = std::make_unique<engine::World>();
        auto manager = std::make_unique<engine::SceneManager>(*world, settings.contentDir);
        engine::setCurrentSceneManager(manager.get());
        EngineServices::Options services;
        services.contentDir = settings.contentDir;
        services.useAudioDevice = settings.useAudioDevice;
        services.masterVolume = settings.masterVolume;
        // Only a replay in the window shows house ads; headless, every ad is only recorded.
        services.hasWindow = !headless;
        auto engineServices = std::make_unique<EngineServices>(*world, services);
        FrameDriver& frames = *settings.frames;
        frames.attach(*world);
        ScenarioContext context(*world, manager.get(), *store, logLines, frames);

        for (const ScenarioLine& line : parsed.lines) {
            // The lookup cannot miss, because the loop above has checked every command name.
            const CommandHandler& handler = *scenarioCommands().find(line.tokens[0].text);
            Outcome outcome;
            try {
                // The command's own name is cut off, so args[0] in a handler is its first
                // argument.
                outcome = handler(context, CommandArgs(line.tokens).subspan(1));
            } catch (const std::exception& e) {
                // Faults inside hooks are caught by the world; this is the runner's last guard.
                outcome = Outcome::bad(cat("the command failed: ", e.what()));
            }
            // Asked only after a success, so a closed window does not replace the handler's own
            // failure message.
            if (outcome.isOk() && frames.isStopped())
                outcome = Outcome::bad("the window was closed");
            if (!outcome.isOk()) {
                result = failure(FileResult::Status::Failed,
                                 cat(name, ":", line.number, ": ", outcome.message));
                break;
            }
        }
        // Set after the loop because failure() builds a new result with a count of 0, which would
        // lose the checks made before the failing line.
        result.checkCount = context.checkCount;
        frames.detach(*world);

        // Destroy hooks may still reach the scene manager and the store, so the scenes
        // go first; the manager then needs the world to leave it.
        for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world->scenes())) {
            world->unloadScene(scene.id);
        }
        // The services and the manager were both built on the world, so they go while it still
        // exists.
        engineServices.reset();
        manager.reset();
        engine::setCurrentSceneManager(nullptr);
        world.reset();
    }
    // The global pointer is cleared first, so it never points at a destroyed store.
    engine::setCurrentStore(nullptr);
    store.reset();
    if (!temporaryDir.empty()) {
        engine::setUserDataDirOverride({});
        // With an error code, a folder that cannot be deleted raises no filesystem exception and
        // does not change the scenario's result.
        std::error_code ignored;
        std::filesystem::remove_all(temporaryDir, ignored);
    }
    return result;
}

} // namespace app
