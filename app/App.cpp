// The robocity program's top level: options, the log file, the scenario files and the summary.
#include "app/App.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/EngineServices.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"

#ifndef ROBOCITY_CONTENT_DIR
#define ROBOCITY_CONTENT_DIR "content"
#endif

int runApp(int argc, char** argv) {
    app::registerEngineComponents();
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
    if (!options.isHeadless) {
        std::cerr << "robocity: the game window is not available in this build; run "
                     "robocity --headless --scenario FILE\n";
        return 2;
    }
    if (options.scenarioFiles.empty()) {
        std::cerr << "robocity: --headless needs at least one --scenario FILE\n";
        return 2;
    }

    std::ofstream logFile;
    int logFileSink = 0;
    if (!options.logFile.empty()) {
        logFile.open(options.logFile, std::ios::trunc);
        if (!logFile) {
            std::cerr << "robocity: cannot write the log file " << options.logFile << "\n";
            return 2;
        }
        // Flushed per line, so a log stays complete however the run ends.
        logFileSink = engine::addLogSink(
            [&logFile](engine::LogLevel, std::string_view line) { logFile << line << std::endl; });
    }
    if (!options.dataDir.empty()) engine::setUserDataDirOverride(options.dataDir);

    int passed = 0;
    int failed = 0;
    bool isAnyUnreadable = false;
    {
        app::ScenarioRunner runner({options.contentDir, options.dataDir, options.seed});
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
    if (logFileSink) engine::removeLogSink(logFileSink);
    if (isAnyUnreadable) return 2;
    return failed > 0 ? 1 : 0;
}
