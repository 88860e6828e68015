// Runs scenario files, each from a fresh application state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

class FrameDriver;

struct RunSettings {
    std::filesystem::path contentDir;
    std::filesystem::path
        dataDir; // empty: a temporary folder and store per scenario, deleted after
    uint64_t seed = 1;
    // Null runs headless; a windowed replay passes its window's driver, which must outlive the
    // runner.
    FrameDriver* frames = nullptr;
    bool useAudioDevice = false; // a windowed replay plays its sounds unless muted
    float masterVolume = 1;
    bool isAndroid = false; // each scenario starts on the Android platform (--mobile)
};

struct FileResult {
    enum class Status { Passed, Failed, Unreadable };
    Status status = Status::Passed;
    int checkCount = 0;
    std::string message; // "FILE:LINE: what was expected, what was found" when not passed
};

class ScenarioRunner {
  public:
    // Captures the debug log for the stream checks while it lives.
    explicit ScenarioRunner(RunSettings settings);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    FileResult runFile(const std::string& file);
    // `name` stands for the file in messages.
    FileResult runText(const std::string& name, const std::string& text);

  private:
    RunSettings settings;
    std::unique_ptr<FrameDriver> headless; // when settings.frames is null
    std::vector<std::string> logLines;     // since the current scenario began
    int logSink = 0;
};

} // namespace app
