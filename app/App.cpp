// The robocity program's top level: options, the log file, then the game, or the scenario files and
// their summary.
#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/EngineServices.h"
#include "app/GameWindow.h"
#include "app/ScenarioRunner.h"
#include "app/ShowcaseButton.h"
#include "app/WindowFrames.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/ContentStreams.h"
#include "engine/platform/LogFiles.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/Window.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

// The phone profile's window: a 20:9 phone held landscape, at half its pixels.
constexpr int kMobileWidth = 1200;
constexpr int kMobileHeight = 540;

// --log FILE for the whole run, flushed per line so a log stays complete however the run ends.
// Error lines start with "error: ", so a test can tell a run that logged a fault.
class LogFile {
  public:
    explicit LogFile(const std::string& file) {
        if (file.empty()) return;
        out.open(file, std::ios::trunc);
        if (out)
            sink = engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error) out << "error: ";
                out << line << std::endl;
            });
    }
    ~LogFile() {
        if (sink) engine::removeLogSink(sink);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    bool isOpen() const { return sink != 0; }

  private:
    std::ofstream out;
    int sink = 0;
};

// The last error line logged while it lives: why the window did not open.
class LastError {
  public:
    LastError()
        : sink(engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) last = line;
          })) {}
    ~LastError() { engine::removeLogSink(sink); }
    LastError(const LastError&) = delete;
    LastError& operator=(const LastError&) = delete;
    std::string last;

  private:
    int sink;
};

int runScenarioFiles(const app::AppOptions& options, app::FrameDriver* frames) {
    app::RunSettings run{options.contentDir, options.dataDir, options.seed};
    run.frames = frames;
    // Only a replay in the window is heard; headless runs record their sounds.
    run.useAudioDevice = frames && !options.isMuted;
    run.masterVolume = engine::settings().player.masterVolume;
    run.isAndroid = options.isMobile;

    int passed = 0;
    int failed = 0;
    bool isAnyUnreadable = false;
    {
        app::ScenarioRunner runner(run);
        for (const std::string& file : options.scenarioFiles) {
            app::FileResult result = runner.runFile(file);
            if (result.status == app::FileResult::Status::Passed) {
                ++passed;
                std::cout << file << ": " << result.checkCount
                          << (result.checkCount == 1 ? " check" : " checks") << " passed\n";
            } else {
                ++failed;
                isAnyUnreadable |= result.status == app::FileResult::Status::Unreadable;
                std::cout << std::flush;
                std::cerr << result.message << "\n" << std::flush;
            }
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    if (isAnyUnreadable) return 2;
    return failed > 0 ? 1 : 0;
}

int runInWindow(const app::AppOptions& options) {
    if (!engine::isDisplayAvailable()) {
        std::cerr << "robocity: no display to open the game window on (robocity --headless "
                     "--scenario FILE runs without one)\n";
        return 2;
    }
    app::GameWindowDef def;
    def.isEs = options.isEs;
    def.isFullscreen = options.isFullscreen || engine::settings().player.fullscreen;
    const engine::PlayerOptions& player = engine::settings().player;
    def.shadows = engine::findShadowQuality(player.shadows).value_or(def.shadows);
    if (options.isSizeGiven) {
        def.width = options.windowWidth;
        def.height = options.windowHeight;
    } else if (options.isMobile) {
        def.width = kMobileWidth;
        def.height = kMobileHeight;
    } else if (player.windowWidth > 0 && player.windowHeight > 0) {
        def.width = player.windowWidth;
        def.height = player.windowHeight;
    }
    def.isTouchOnly = options.isMobile;
    def.losesContextInBackground = engine::settings().testHooks.glContextLostInBackground;
    // The interface is laid out for a phone held sideways; held upright, the form buttons run off
    // its sides and the pause button covers the timer. The phone build locks landscape, and the
    // phone profile turns an upright window as the phone would.
    if (options.isMobile && def.height > def.width) {
        engine::logInfo(engine::cat("window: the game is played landscape: ", def.width, "x",
                                    def.height, " turns to ", def.height, "x", def.width));
        std::swap(def.width, def.height);
    }
    def.contentDir = options.contentDir;
    std::unique_ptr<app::GameWindow> window;
    {
        LastError why;
        window = app::GameWindow::open(def);
        if (!window) {
            std::cerr << "robocity: cannot open the game window: "
                      << (why.last.empty() ? "no reason given" : why.last) << "\n";
            return 2;
        }
    }
    if (options.scenarioFiles.empty()) {
        if (options.isMobile) engine::setCurrentPlatform(engine::PlatformKind::Android);
        const int status = app::runDesktopGame(*window, options);
        // The phone profile's window is no size of the player's own to keep.
        if (!options.isMobile) {
            const engine::WindowSize size = window->window().pointSize();
            engine::saveWindowOptions(engine::settingsFilePath(), size.width, size.height,
                                      window->window().isFullscreen());
        }
        return status;
    }
    app::WindowFrames frames(*window);
    return runScenarioFiles(options, &frames);
}

} // namespace

int runApp(int argc, char** argv) {
    app::registerEngineComponents();
    app::registerShowcaseComponents();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    app::CommandLineParse parsed = app::parseCommandLine(args, "");
    if (!parsed.options) {
        std::cerr << "robocity: " << parsed.error << " (robocity --help lists the options)\n";
        return 2;
    }
    app::AppOptions options = *parsed.options;
    if (options.showHelp) {
        std::cout << app::helpText();
        return 0;
    }
    if (options.showVersion) {
        std::cout << app::versionText();
        return 0;
    }
    if (options.isHeadless && options.scenarioFiles.empty()) {
        std::cerr << "robocity: --headless needs at least one --scenario FILE\n";
        return 2;
    }

    // The player's game keeps its log in the state folder by default, the last few runs with it.
    std::string logPath = options.logFile;
    if (logPath.empty() && !options.isHeadless && options.scenarioFiles.empty()) {
        if (const std::filesystem::path state = engine::userStateDir(); !state.empty())
            logPath = engine::rotateLogFiles(state).string();
    }
    const LogFile logFile(logPath);
#ifdef __ANDROID__
    // Where adb logcat shows them; the phone has no terminal.
    [[maybe_unused]] const int systemLog = engine::addLogSink([](engine::LogLevel level,
                                                                 std::string_view line) {
        __android_log_print(level == engine::LogLevel::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO,
                            "robocity", "%.*s", static_cast<int>(line.size()), line.data());
    });
#endif
    if (!options.logFile.empty() && !logFile.isOpen()) {
        std::cerr << "robocity: cannot write the log file " << options.logFile << "\n";
        return 2;
    }
#ifndef __ANDROID__
    const engine::ContentFolderSearch content =
        engine::findContentFolder(options.contentDir, engine::programFolder());
    if (content.folder.empty()) {
        std::cerr << "robocity: " << content.problem << "\n";
        return 2;
    }
    options.contentDir = content.folder.string();
#endif
    // On a phone the content folder is the APK's assets, which SDL's streams read by the same
    // relative names: the folder stays empty.
    engine::installContentStreams();
    if (!options.settingsFile.empty()) {
        std::error_code error;
        const std::filesystem::file_status status =
            std::filesystem::status(options.settingsFile, error);
        if (!std::filesystem::is_regular_file(status)) {
            std::cerr << "robocity: --settings: "
                      << (!std::filesystem::exists(status) ? "no such file "
                          : std::filesystem::is_directory(status)
                              ? "it is a folder, not a settings file: "
                              : "not a regular file: ")
                      << options.settingsFile << "\n";
            return 2;
        }
        engine::setSettingsFileOverride(options.settingsFile);
        engine::reloadSettings();
    }
    if (!options.dataDir.empty()) engine::setUserDataDirOverride(options.dataDir);

    return options.isHeadless ? runScenarioFiles(options, nullptr) : runInWindow(options);
}
