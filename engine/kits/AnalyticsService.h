// The analytics service: a start-up check that it can be used, and events logged by name.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/kits/ServiceResult.h"

namespace engine {

enum class DependencyStatus { Available, Missing, OutOfDate, Disabled, Failed };
// "available", "missing", "out of date", "disabled", "failed".
const char* dependencyStatusName(DependencyStatus status);

// Runs once on the main thread, in a later frame than the check began.
using DependencyCallback = std::function<void(DependencyStatus status)>;

// Every accepted event is appended to recordings().analytics; a refused one leaves no
// trace but its result. Implementations differ only in how the check runs and where
// the events go.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    void checkDependencies(DependencyCallback done);
    ServiceResult logEvent(std::string_view name);

    // --- Making it fail (settings and tests) -------------------------------------------
    // The status the check reports whatever it finds; none: what it finds.
    void forceCheckStatus(std::optional<DependencyStatus> status) { forcedStatus = status; }
    void setEventsFail(bool fail) { eventsFail = fail; }

  protected:
    // Starts the check; `forced`, when set, is the status to report. Ends with finishCheck.
    virtual void runCheck(DependencyCallback done, std::optional<DependencyStatus> forced) = 0;
    // Where the accepted event goes besides the recording.
    virtual void storeEvent(std::string_view name) = 0;
    // Hands the status to the main thread; callable from any thread.
    static void finishCheck(DependencyCallback done, DependencyStatus status);

  private:
    std::optional<DependencyStatus> forcedStatus;
    bool eventsFail = false;
};

} // namespace engine
