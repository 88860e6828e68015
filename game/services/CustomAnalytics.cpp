// CustomAnalytics: building, sending and logging the events.
#include "game/services/CustomAnalytics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/kits/AnalyticsService.h"
#include "engine/kits/Services.h"

namespace {

// Joins a label and a number into one event name, hands it to the analytics service and logs the
// name once the service has accepted it. The public operations reach the service through sent,
// either directly or through sentCleaned, which also replaces blanks and writes the mirror line.
// Their bool tells the caller whether its own log lines may follow. No state is kept between
// calls.
std::string cleaned(std::string label) {
    std::replace(label.begin(), label.end(), ' ', '_');
    return label;
}

// Sends the event; on a refusal writes the error line and answers false.
bool sent(const std::string& name) {
    // The one call to the service, so a refusal is logged here once and callers need only stop.
    const engine::ServiceResult result = engine::analytics().logEvent(name);
    if (result.isOk()) return true;
    engine::logInfo("Analytics: Error in Analytics: " + result.error);
    return false;
}

// Sends `prefix` + the cleaned label + "_" + the number and mirrors it in the log line
// "Analytics: " + that name; false when refused.
bool sentCleaned(const char* prefix, const std::string& level, const std::string& levelNo) {
    // For example "level_failed_", "City 1" and "3" give "level_failed_City_1_3"; only the label
    // is cleaned, the number goes in as it came.
    const std::string name = prefix + cleaned(level) + "_" + levelNo;
    if (!sent(name)) return false;
    engine::logInfo("Analytics: " + name);
    return true;
}

} // namespace

void CustomAnalytics::logLevelStarted(const std::string& level, const std::string& levelNo) {
    // Written before the event is sent, so this line appears even when the service refuses it.
    engine::logInfo("level  " + level);
    if (!sent("level_started_" + level + "_" + levelNo)) return;
    engine::logInfo("Analytics: level_started" + level + "_" + levelNo);
    engine::logInfo("Analytics: logLevelStarted:" + level + ":" + levelNo);
}

void CustomAnalytics::logLevelStarted(const std::string&, const std::string& level,
                                      const std::string& levelNo) {
    const std::string label = cleaned(level);
    if (sent("level_started_" + label + "_" + levelNo))
        engine::logInfo("Analytics: level_started" + label + "_" + levelNo);
}

void CustomAnalytics::logLevelFailed(const std::string& level, const std::string& levelNo) {
    // The answer can be dropped: sentCleaned has already logged either outcome.
    sentCleaned("level_failed_", level, levelNo);
}

void CustomAnalytics::logLevelFailed(const std::string& world, const std::string& level,
                                     const std::string& levelNo) {
    // The label is cleaned again for the second line because sentCleaned returns only whether the
    // event was accepted, not the name.
    if (sentCleaned("level_failed_", level, levelNo))
        engine::logInfo("Analytics: logLevelFailed:" + world + ":" + cleaned(level) + ":" +
                        levelNo);
}

void CustomAnalytics::logLevelCompleted(const std::string& level, const std::string& levelNo) {
    sentCleaned("level_completed_", level, levelNo);
}

void CustomAnalytics::logLevelCompleted(const std::string&, const std::string& level,
                                        const std::string& levelNo) {
    sentCleaned("level_completed_", level, levelNo);
}

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
    const std::string name = cleaned(eventName);
    if (sent(name)) engine::logInfo("Analytics: " + name);
}
