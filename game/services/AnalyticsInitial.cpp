// AnalyticsInitial: the dependency check and the lines it ends with.
#include "game/services/AnalyticsInitial.h"

#include "engine/core/Log.h"
#include "engine/kits/AnalyticsService.h"
#include "engine/kits/Services.h"

void AnalyticsInitial::onFirstRun() {
    // The answer may come when this component is gone with its scene: the callback holds
    // nothing of it.
    engine::analytics().checkDependencies([](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            engine::logError("Analytics: the analytics service is ready");
            return;
        }
        engine::logError("Analytics: the analytics service is not to be used");
        engine::logError(engine::cat("Analytics: not all dependencies of the analytics service "
                                     "were resolved: ",
                                     engine::dependencyStatusName(status)));
    });
}
