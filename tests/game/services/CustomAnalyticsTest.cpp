// CustomAnalytics: the event name each operation sends and the log lines it writes, sent and
// refused.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/kits/AnalyticsService.h"
#include "engine/kits/Services.h"
#include "engine/platform/Settings.h"
#include "game/services/CustomAnalytics.h"
#include "tests/support/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

// Each row pairs one CustomAnalytics call with the event name and log lines it must produce, and
// both tests walk the same table. The first runs every row with a service that accepts events and
// expects `lines`; the second makes the service refuse and expects `linesFirst` followed by an
// error line. A new operation therefore needs only a new row, provided both lists are filled in.
struct Case {
    const char* what;
    std::function<void()> call;
    std::string event;
    Lines lines;      // written when the event is sent
    // Where this is not empty it repeats the start of `lines`: the "level ..." line comes before
    // the send, so a refusal cannot hold it back.
    Lines linesFirst; // written before the event is sent, so also when it is refused
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"started keeps the label's blanks",
         [] { CustomAnalytics::logLevelStarted("The City 1_Restart", "7"); },
         "level_started_The City 1_Restart_7",
         {"level  The City 1_Restart", "Analytics: level_startedThe City 1_Restart_7",
          "Analytics: logLevelStarted:The City 1_Restart:7"},
         {"level  The City 1_Restart"}},
        {"started with an empty label",
         [] { CustomAnalytics::logLevelStarted("", "3"); },
         "level_started__3",
         {"level  ", "Analytics: level_started_3", "Analytics: logLevelStarted::3"},
         {"level  "}},
        {"started in a world cleans the label, never the number",
         [] { CustomAnalytics::logLevelStarted("World 1", "Game Play", "No 2"); },
         "level_started_Game_Play_No 2",
         {"Analytics: level_startedGame_Play_No 2"},
         {}},
        {"failed",
         [] { CustomAnalytics::logLevelFailed("Game Play", "4"); },
         "level_failed_Game_Play_4",
         {"Analytics: level_failed_Game_Play_4"},
         {}},
        {"failed in a world writes the world in a second line",
         [] { CustomAnalytics::logLevelFailed("World 1", "Game Play", "4"); },
         "level_failed_Game_Play_4",
         {"Analytics: level_failed_Game_Play_4", "Analytics: logLevelFailed:World 1:Game_Play:4"},
         {}},
        {"completed",
         [] { CustomAnalytics::logLevelCompleted("Game Play", "5"); },
         "level_completed_Game_Play_5",
         {"Analytics: level_completed_Game_Play_5"},
         {}},
        {"completed in a world leaves the world out",
         [] { CustomAnalytics::logLevelCompleted("World 1", "Game Play", "5"); },
         "level_completed_Game_Play_5",
         {"Analytics: level_completed_Game_Play_5"},
         {}},
        {"design event",
         [] { CustomAnalytics::logDesignEvent(" Coins Exchange "); },
         "_Coins_Exchange_",
         {"Analytics: _Coins_Exchange_"},
         {}},
    };
    return table;
}

class CustomAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Passing {} swaps in default settings, so values an earlier test stored do not carry over
        // into this one.
        engine::replaceSettings({});
        engine::installServices(engine::ServiceMode::RecordingOnly);
        engine::clearRecordings();
    }
    void TearDown() override {
        // The refusal test turns failing on and does not turn it off itself, so the services are
        // installed again after each test.
        engine::installServices(engine::ServiceMode::RecordingOnly);
        engine::clearRecordings();
    }
};

TEST_F(CustomAnalyticsTest, EachOperationSendsItsNameAndMirrorsItInTheLog) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // All rows share one recorder, so it is emptied per row; otherwise the second row would
        // also see the first row's event.
        engine::clearRecordings();
        testsupport::LogCapture log;
        c.call();
        // Comparing with a one-element list checks the count too: an event sent twice fails as
        // surely as a wrong name.
        EXPECT_EQ(engine::recordings().analytics, Lines{c.event});
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST_F(CustomAnalyticsTest, ARefusedEventLeavesTheErrorLineInsteadOfItsOwnLines) {
    engine::analytics().setEventsFail(true);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        engine::clearRecordings();
        testsupport::LogCapture log;
        c.call();
        EXPECT_TRUE(engine::recordings().analytics.empty());
        // For the first row this gives two lines: "level  The City 1_Restart", then the error line
        // quoting "level_started_The City 1_Restart_7".
        Lines expected = c.linesFirst;
        expected.push_back(
            "Analytics: Error in Analytics: the analytics service refused the event \"" + c.event +
            "\" (set to fail)");
        EXPECT_EQ(log.lines, expected);
        // The refusal text arrives among the info lines, so the error list stays empty even here.
        EXPECT_TRUE(log.errors.empty());
    }
}

} // namespace
