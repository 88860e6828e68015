// The desktop analytics service: a local stand-in that appends each event as a JSON line to
// a file in the user's data folder, and checks on a worker thread that it can write there.
#pragma once

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/kits/AnalyticsService.h"

namespace engine {

class DesktopAnalyticsService : public AnalyticsService {
  public:
    static constexpr const char* kEventsFileName = "analytics-events.jsonl";

    // `eventsFile` empty: userDataDir()/analytics-events.jsonl, looked up at each event,
    // so a changed data folder (a new scenario) takes effect at once.
    explicit DesktopAnalyticsService(std::filesystem::path eventsFile = {});
    // Waits for the checks still running; their results are posted all the same.
    ~DesktopAnalyticsService() override;

    std::filesystem::path eventsFilePath() const;

  protected:
    void runCheck(DependencyCallback done, std::optional<DependencyStatus> forced) override;
    // A write failure is logged; the game goes on.
    void storeEvent(std::string_view name) override;

  private:
    std::filesystem::path fixedFile;
    std::mutex workerMutex;
    std::vector<std::thread> workers;
};

} // namespace engine
