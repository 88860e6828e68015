// The analytics service's calls: recording and the failure hooks.
#include "engine/kits/AnalyticsService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/kits/MainThreadQueue.h"

namespace engine {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "available";
    case DependencyStatus::Missing:
        return "missing";
    case DependencyStatus::OutOfDate:
        return "out of date";
    case DependencyStatus::Disabled:
        return "disabled";
    case DependencyStatus::Failed:
        return "failed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it keeps the
    // function from ending without a return value.
    return "failed";
}

void AnalyticsService::checkDependencies(DependencyCallback done) {
    if (!done) done = [](DependencyStatus) {};
    // The forced status is passed by value, so changing it later does not affect a check that has
    // already begun.
    runCheck(std::move(done), forcedStatus);
}

ServiceResult AnalyticsService::logEvent(std::string_view name) {
    // Returning before the recording and storeEvent is what keeps a refused event out of both.
    if (eventsFail)
        return ServiceResult::failed(
            cat("the analytics service refused the event \"", name, "\" (set to fail)"));
    recordings().analytics.emplace_back(name);
    storeEvent(name);
    return ServiceResult::ok();
}

// The closure takes over the callback, which then runs from the main thread's queue and not on the
// thread that finished the check.
void AnalyticsService::finishCheck(DependencyCallback done, DependencyStatus status) {
    mainThreadQueue().post([done = std::move(done), status] { done(status); },
                           "analytics check callback");
}

} // namespace engine
