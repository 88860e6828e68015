// The analytics service: the start-up check completes on a later frame, events go to the stream and
// the file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/UserFolders.h"
#include "tests/engine/kits/KitsTestSupport.h"

using namespace engine;
using namespace kitstest;

namespace {

namespace fs = std::filesystem;

// Checks the dependency check and event logging under the recording, desktop and windowed replay
// services. The fixture points the user data folder at a fresh temporary one, so the events file a
// test reads back holds that test's events alone. A check reports through a callback that runs
// inside frames(), and framesUntil() steps frames until it has. The folder may be removed only
// after the desktop service has gone, since its worker could still be using it.
class AnalyticsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // mkdtemp() replaces the six X in place, so it needs a writable string, which afterwards
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "robocity-analytics-XXXXXX").string();
        // A failed assertion leaves SetUp here, before the unexpanded pattern could become the
        // data folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        setUserDataDirOverride(dataDir);
    }
    void TearDown() override {
        installServices(ServiceMode::RecordingOnly); // joins any worker before the folder goes
        setUserDataDirOverride({});
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, so the base TearDown
        // still runs.
        fs::remove_all(dataDir, error);
        ServicesTest::TearDown();
    }
    // Frames until the callback ran, up to a generous bound for a slow machine.
    int framesUntil(const bool& done) {
        // `done` is a reference to the caller's flag, which the callback sets during frames(). The
        // result counts frames from 1, and -1 means that 2000 frames, at least two seconds of
        // sleeping, were not enough.
        for (int i = 1; i <= 2000; ++i) {
            frames(1);
            if (done) return i;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    // A missing file gives an empty list, because the stream fails to open and the loop never
    // starts. A line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> eventLines() const {
        std::ifstream in(dataDir / DesktopAnalyticsService::kEventsFileName);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    fs::path dataDir;
};

struct CheckCase {
    ServiceMode mode;
    // With nullopt the service reports what it finds itself; a value here replaces that finding.
    std::optional<DependencyStatus> forced;
    DependencyStatus expected;
};

TEST_F(AnalyticsTest, CheckCompletesOnALaterFrameOnTheMainThread) {
    const CheckCase cases[] = {
        {ServiceMode::RecordingOnly, std::nullopt, DependencyStatus::Available},
        {ServiceMode::RecordingOnly, DependencyStatus::OutOfDate, DependencyStatus::OutOfDate},
        {ServiceMode::Desktop, std::nullopt, DependencyStatus::Available},
        {ServiceMode::Desktop, DependencyStatus::Missing, DependencyStatus::Missing},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.mode == ServiceMode::Desktop ? "desktop" : "recording");
        installServices(c.mode);
        // Has to come before checkDependencies(), so that the check started there reports the
        // forced status.
        analytics().forceCheckStatus(c.forced);
        bool done = false;
        // No row expects Failed, so a callback that left the status alone could not pass.
        DependencyStatus status = DependencyStatus::Failed;
        std::thread::id thread;
        analytics().checkDependencies([&](DependencyStatus s) {
            done = true;
            status = s;
            thread = std::this_thread::get_id();
        });
        EXPECT_FALSE(done) << "never inside the call";
        const int frame = framesUntil(done);
        ASSERT_GT(frame, 0) << "the check never completed";
        // The frame count is fixed for the recording service alone; the desktop check may take
        // several frames.
        if (c.mode == ServiceMode::RecordingOnly) {
            EXPECT_EQ(frame, 1) << "headless: the very next frame";
        }
        EXPECT_EQ(status, c.expected) << dependencyStatusName(status);
        // The callback must run on the thread that steps the frames, whichever thread did the
        // checking.
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(AnalyticsTest, DesktopCheckReportsMissingWhenTheDataFolderCannotBeWritten) {
    const fs::path blocked = dataDir / "blocked";
    // A regular file stands where a folder is needed, so opening a file below it fails whatever
    // the user's permissions are. The temporary stream closes at the end of this statement, so the
    // file exists before the service is made.
    std::ofstream(blocked) << "a file where the folder should be";
    replaceAnalyticsService(std::make_unique<DesktopAnalyticsService>(blocked / "events.jsonl"));
    bool done = false;
    DependencyStatus status = DependencyStatus::Available;
    analytics().checkDependencies([&](DependencyStatus s) {
        done = true;
        status = s;
    });
    ASSERT_GT(framesUntil(done), 0);
    EXPECT_EQ(status, DependencyStatus::Missing);
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolderAndOneStreamEntry) {
    installServices(ServiceMode::Desktop);
    // The last name holds a quote, a backslash and a newline. If the newline were written
    // unescaped, eventLines() would see a broken line instead of three whole ones.
    const char* names[] = {"level_started_GamePlay_Pause_3", "level_started_The City 1_Restart_7",
                           "quote \" and \\ and\nnewline"};
    for (const char* name : names)
        EXPECT_TRUE(analytics().logEvent(name).isOk());

    const std::vector<nlohmann::json> lines = eventLines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["name"], names[i]);
        ASSERT_TRUE(lines[i]["time"].is_string());
        // The time itself varies, so its length is compared: 24 characters, with milliseconds and
        // a closing Z.
        EXPECT_EQ(lines[i]["time"].get<std::string>().size(),
                  std::string("2024-01-01T00:00:00.000Z").size());
    }
    EXPECT_EQ(recordings().analytics,
              (std::vector<std::string>(std::begin(names), std::end(names))));

    // A second service appends: the file is never started over.
    installServices(ServiceMode::Desktop);
    // Three lines from the first service and one from this one make four.
    analytics().logEvent("again");
    EXPECT_EQ(eventLines().size(), 4u);
}

TEST_F(AnalyticsTest, HeadlessRecordsButWritesNoFile) {
    analytics().logEvent("level_started_Play _MainMenu");
    EXPECT_EQ(recordings().analytics, (std::vector<std::string>{"level_started_Play _MainMenu"}));
    EXPECT_FALSE(fs::exists(dataDir / DesktopAnalyticsService::kEventsFileName));
}

// A replay in the window shows the house ads and takes the player's keys as the desktop game
// does, but must never write the player's events file nor start a browser.
TEST_F(AnalyticsTest, WindowedReplayShowsHouseAdsButWritesNoFileAndOpensNothing) {
    installServices(ServiceMode::WindowedReplay);
    auto* houseAds = dynamic_cast<DesktopAdService*>(&ads());
    // Asserted because houseAds is dereferenced below. The casts tell which concrete services the
    // mode installed.
    ASSERT_NE(houseAds, nullptr) << "the house ads are drawn";
    EXPECT_EQ(dynamic_cast<DesktopAddressOpener*>(&addressOpener()), nullptr)
        << "no browser is started";
    EXPECT_EQ(dynamic_cast<DesktopAnalyticsService*>(&analytics()), nullptr);

    ASSERT_TRUE(ads().showInterstitial(7).isOk());
    EXPECT_EQ(houseAds->screen().kind(), HouseAdScreen::Kind::Interstitial);
    EXPECT_EQ(recordings().ads, (std::vector<std::string>{"ShowInterstitial 7"}));

    analytics().logEvent("level_started_The City 1_Next_0");
    EXPECT_EQ(recordings().analytics,
              (std::vector<std::string>{"level_started_The City 1_Next_0"}));
    // The address passes the check and is recorded, so the result is ok although nothing opens.
    EXPECT_TRUE(addressOpener().open("https://example.com/robocity").isOk());
    EXPECT_EQ(recordings().urls, (std::vector<std::string>{"https://example.com/robocity"}));
    EXPECT_FALSE(fs::exists(dataDir / DesktopAnalyticsService::kEventsFileName));
}

TEST_F(AnalyticsTest, ARefusedEventLeavesOnlyItsResult) {
    Settings s;
    s.testHooks.analyticsEventsFail = true;
    replaceSettings(s);
    // The install follows the settings, so that the desktop service is set up with the refusal
    // already switched on.
    installServices(ServiceMode::Desktop);
    const ServiceResult r = analytics().logEvent("level_started_Select_Back");
    EXPECT_FALSE(r.isOk());
    EXPECT_NE(r.error.find("level_started_Select_Back"), std::string::npos) << r.error;
    // A refused event reaches neither the stream nor the file, unlike one whose write fails, which
    // stays in the stream.
    EXPECT_TRUE(recordings().analytics.empty());
    EXPECT_TRUE(eventLines().empty());
}

TEST_F(AnalyticsTest, AWriteFailureIsLoggedAndTheGameGoesOn) {
    const fs::path blocked = dataDir / "blocked";
    std::ofstream(blocked) << "a file where the folder should be";
    replaceAnalyticsService(std::make_unique<DesktopAnalyticsService>(blocked / "events.jsonl"));
    // The result is ok even though the line could not be written. The failure shows up as one
    // logged error that names the path.
    EXPECT_TRUE(analytics().logEvent("level_started_Exit_Yes_MainMenu").isOk());
    EXPECT_EQ(recordings().analytics.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("blocked"), std::string::npos) << errors[0];
}

} // namespace
