// CustomAnalytics: the game's analytics events, each a name built from a label and a number.
#pragma once

#include <string>

// Every event of the game is one name sent to the analytics service, mirrored in debug log
// lines. No operation lets a failure reach its caller: a refused event leaves the line
// "Analytics: Error in Analytics: " and the failure's text instead of its own lines.
class CustomAnalytics {
  public:
    CustomAnalytics() = delete;

    // "level_started_" + level + "_" + levelNo, blanks of `level` kept. The one the game raises.
    static void logLevelStarted(const std::string& level, const std::string& levelNo);
    // The other forms replace every blank of `level` by "_"; `world` is never part of the name.
    static void logLevelStarted(const std::string& world, const std::string& level,
                                const std::string& levelNo);
    static void logLevelFailed(const std::string& level, const std::string& levelNo);
    static void logLevelFailed(const std::string& world, const std::string& level,
                               const std::string& levelNo);
    static void logLevelCompleted(const std::string& level, const std::string& levelNo);
    static void logLevelCompleted(const std::string& world, const std::string& level,
                                  const std::string& levelNo);
    // The event is `eventName` with every blank replaced by "_".
    static void logDesignEvent(const std::string& eventName);
};
