// The headless analytics service: events are recorded only, the check ends in the next frame.
#pragma once

#include "engine/kits/AnalyticsService.h"

namespace engine {

// No thread: a scenario sees the check end in the same frame on every run.
class RecordingAnalyticsService : public AnalyticsService {
  protected:
    void runCheck(DependencyCallback done, std::optional<DependencyStatus> forced) override {
        finishCheck(std::move(done), forced.value_or(DependencyStatus::Available));
    }
    void storeEvent(std::string_view) override {}
};

} // namespace engine
