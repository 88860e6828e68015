// The robocity program's top level: options, the log file, then the game, or the scenario files and
// their summary.
#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/EngineServices.h"
#include "app/GameWindow.h"
#include "app/ScenarioRunner.h"
#include "app/ShowcaseButton.h"
#include "app/WindowFrames.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/Window.h"

#ifndef ROBOCITY_CONTENT_DIR
#define ROBOCITY_CONTENT_DIR "content"
#endif

namespace {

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

// Why the content folder cannot serve, or "": checked at the start, since every scene, sound and
// material comes from it and a mistyped --content would otherwise pass unnoticed until a load.
std::string contentFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) return {};
    return engine::cat("the content folder ", folder.string(),
                       !std::filesystem::exists(status) ? " does not exist" : " is not a folder",
                       " (--content DIR names it)");
}

int runScenarioFiles(const app::AppOptions& options, app::FrameDriver* frames) {
    app::RunSettings run{options.contentDir, options.dataDir, options.seed};
    run.frames = frames;
    // Only a replay in the window is heard; headless runs record their sounds.
    run.useAudioDevice = frames && !options.isMuted;
    run.masterVolume = engine::settings().masterVolume;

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
    def.isFullscreen = options.isFullscreen || engine::settings().fullscreen;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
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
    if (options.scenarioFiles.empty()) return app::runDesktopGame(*window, options);
    app::WindowFrames frames(*window);
    return runScenarioFiles(options, &frames);
}

} // namespace

int runApp(int argc, char** argv) {
    app::registerEngineComponents();
    app::registerShowcaseComponents();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    app::CommandLineParse parsed = app::parseCommandLine(args, ROBOCITY_CONTENT_DIR);
    if (!parsed.options) {
        std::cerr << "robocity: " << parsed.error << " (robocity --help lists the options)\n";
        return 2;
    }
    const app::AppOptions& options = *parsed.options;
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

    const LogFile logFile(options.logFile);
    if (!options.logFile.empty() && !logFile.isOpen()) {
        std::cerr << "robocity: cannot write the log file " << options.logFile << "\n";
        return 2;
    }
    if (const std::string why = contentFolderProblem(options.contentDir); !why.empty()) {
        std::cerr << "robocity: " << why << "\n";
        return 2;
    }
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
