// AnalyticsInitial: starts the analytics service's dependency check when it first runs.
#pragma once

#include "engine/core/Component.h"

// The check's answer comes back through the main-thread queue as error-level lines: the
// service ready, or not to be used with the status found. Events are sent meanwhile all the
// same; nothing waits for it.
class AnalyticsInitial : public engine::Component {
  public:
    void onFirstRun() override;
};
