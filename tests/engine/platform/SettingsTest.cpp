// The settings file: defaults, values read, and every kind of bad input falling back with a
// warning.
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Checks how settings text becomes a SettingsLoad, which pairs usable settings with the warnings
// about whatever was refused. The first tests hand text straight to parseSettings, with this path
// as the name the warnings must show. Later ones go through real files in temporary folders, then
// through the process-wide settings: an override picks the file, reloadSettings reads it and
// settings() gives the result. The last group saves the window options and reloads them to see
// what reached the disk. Override, settings and log sinks outlive a test, so each user of them has
// to undo its change.
constexpr const char* kFile = "/home/player/.config/robocity/settings.json";

// Looks for each piece on its own, in no particular order, so the tests fix the facts a warning
// must give but not its wording. An empty list is true.
bool contains(const std::string& line, std::initializer_list<std::string_view> pieces) {
    for (std::string_view p : pieces) {
        if (line.find(p) == std::string::npos) return false;
    }
    return true;
}

TEST(Settings, AFullFileIsReadWithoutAWord) {
    const SettingsLoad r = parseSettings(R"({
        "appStoreId": "org.example.robots",
        "developerStoreId": "Example Studio",
        "storeWebAddress": "https://shop.example.org",
        "privacyPolicyAddress": "http://example.org/privacy",
        "adConsent": true,
        "masterVolume": 0.5, "musicVolume": 0, "effectsVolume": 1,
        "fullscreen": true,
        "shadows": "blob",
        "failingAdCalls": ["ShowInterstitial", "ShowBanner 3", "Initialize true"],
        "analyticsCheckFails": true,
        "analyticsEventsFail": true,
        "glContextLostInBackground": true
    })",
                                         kFile);
    // The streamed front() is evaluated only when the check fails, which is when there is a first
    // warning to show.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    const Settings& s = r.settings;
    EXPECT_EQ(s.publisher.appStoreId, "org.example.robots");
    EXPECT_EQ(s.publisher.developerStoreId, "Example Studio");
    EXPECT_EQ(s.publisher.storeWebAddress, "https://shop.example.org");
    // Plain http is accepted for this address, while the store address with http is refused in the
    // table of bad values below.
    EXPECT_EQ(s.publisher.privacyPolicyAddress, "http://example.org/privacy");
    EXPECT_TRUE(s.publisher.adConsent);
    EXPECT_FLOAT_EQ(s.player.masterVolume, 0.5f);
    // Zero and one are the ends of the volume range and both are accepted; 1.5 and -0.1 are
    // refused below.
    EXPECT_FLOAT_EQ(s.player.musicVolume, 0);
    EXPECT_FLOAT_EQ(s.player.effectsVolume, 1);
    EXPECT_TRUE(s.player.fullscreen);
    EXPECT_EQ(s.player.shadows, "blob");
    // A call may carry an argument, a number for ShowBanner or a truth value for Initialize, and
    // the list keeps the file's order.
    EXPECT_EQ(s.testHooks.failingAdCalls,
              (std::vector<std::string>{"ShowInterstitial", "ShowBanner 3", "Initialize true"}));
    EXPECT_TRUE(s.testHooks.analyticsCheckFails);
    EXPECT_TRUE(s.testHooks.analyticsEventsFail);
    EXPECT_TRUE(s.testHooks.glContextLostInBackground);
}

// One row is a file with a single bad key. The two shown fields are pieces the warning must
// contain: part of the refused value and part of the default used instead.
struct BadValueCase {
    const char* json;
    const char* key;
    const char* shownValue;
    const char* shownDefault;
};

TEST(Settings, ABadValueFallsBackToItsDefaultWithOneWarningNamingIt) {
    // Values are expected as JSON writes them: text keeps its quotes, and the line break in the
    // developer name appears as a backslash and an n, so the warning stays on one line.
    const BadValueCase cases[] = {
        {R"({"masterVolume": 1.5})", "masterVolume", "1.5", "the default 1"},
        {R"({"musicVolume": -0.1})", "musicVolume", "-0.1", "the default 1"},
        {R"({"effectsVolume": "loud"})", "effectsVolume", "\"loud\"", "the default 1"},
        {R"({"fullscreen": 1})", "fullscreen", "1", "the default false"},
        {R"({"shadows": "soft"})", "shadows", "\"soft\"", "\"full\""},
        {R"({"shadows": 2})", "shadows", "2", "\"full\""},
        {R"({"adConsent": "yes"})", "adConsent", "\"yes\"", "the default false"},
        {R"({"appStoreId": "com.robocity.game; rm -rf ~"})", "appStoreId", "rm -rf",
         "\"com.robocity.game\""},
        {R"({"appStoreId": ""})", "appStoreId", "\"\"", "\"com.robocity.game\""},
        {R"({"developerStoreId": "Robo\nGames"})", "developerStoreId", "\\n", "\"Robocity Games\""},
        {R"({"storeWebAddress": "http://store.example.com"})", "storeWebAddress", "http://",
         "https://store.example.com"},
        {R"({"storeWebAddress": "https://store.example.com/?id=x"})", "storeWebAddress", "?id=x",
         "https://store.example.com"},
        {R"({"privacyPolicyAddress": "file:///etc/passwd"})", "privacyPolicyAddress",
         "file:", "/privacy"},
        {R"x({"privacyPolicyAddress": "javascript:alert(1)"})x", "privacyPolicyAddress",
         "javascript:", "/privacy"},
        {R"({"failingAdCalls": "ShowBanner"})", "failingAdCalls", "\"ShowBanner\"", "[]"},
    };
    const Settings defaults;
    for (const BadValueCase& c : cases) {
        const SettingsLoad r = parseSettings(c.json, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << c.json;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, c.key, c.shownValue, c.shownDefault}))
            << r.warnings[0];
        // These fields are compared on every row, whichever key is bad, so a refused value may not
        // disturb its neighbours either.
        EXPECT_EQ(r.settings.player.masterVolume, defaults.player.masterVolume);
        EXPECT_EQ(r.settings.publisher.appStoreId, defaults.publisher.appStoreId);
        EXPECT_EQ(r.settings.publisher.storeWebAddress, defaults.publisher.storeWebAddress);
        EXPECT_EQ(r.settings.publisher.privacyPolicyAddress,
                  defaults.publisher.privacyPolicyAddress);
        EXPECT_EQ(r.settings.publisher.developerStoreId, defaults.publisher.developerStoreId);
        EXPECT_TRUE(r.settings.testHooks.failingAdCalls.empty());
    }
}

TEST(Settings, OneBadValueCostsOnlyItself) {
    // 7 is out of range and gives way to the default 1, while the two good keys beside it still
    // count.
    const SettingsLoad r =
        parseSettings(R"({"masterVolume": 7, "musicVolume": 0.25, "fullscreen": true})", kFile);
    EXPECT_EQ(r.warnings.size(), 1u);
    EXPECT_FLOAT_EQ(r.settings.player.masterVolume, 1);
    EXPECT_FLOAT_EQ(r.settings.player.musicVolume, 0.25f);
    EXPECT_TRUE(r.settings.player.fullscreen);
}

TEST(Settings, BadFailingCallEntriesAreLeftOutAndTheRestKept) {
    // Of six entries two survive. The others fall for a misspelt name, a number instead of text,
    // an argument that is no number, and a number where Initialize takes true or false. Each gets
    // a warning of its own, hence four.
    const SettingsLoad r = parseSettings(
        R"({"failingAdCalls": ["ShowBanner 2", "ShowBaner", 3, "HideBanner x", "Initialize 4", "HideBanner"]})",
        kFile);
    EXPECT_EQ(r.settings.testHooks.failingAdCalls,
              (std::vector<std::string>{"ShowBanner 2", "HideBanner"}));
    ASSERT_EQ(r.warnings.size(), 4u);
    EXPECT_TRUE(contains(r.warnings[0], {kFile, "failingAdCalls", "\"ShowBaner\"", "left out"}))
        << r.warnings[0];
}

TEST(Settings, UnknownKeysWarnAndAreIgnored) {
    const SettingsLoad r = parseSettings(R"({"masterVolum": 0.5, "musicVolume": 0.5})", kFile);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_TRUE(
        contains(r.warnings[0], {kFile, "unknown key", "\"masterVolum\"", "0.5", "ignored"}))
        << r.warnings[0];
    // The misspelt key is not matched to its likely meaning: the volume stays at 1, not 0.5.
    EXPECT_FLOAT_EQ(r.settings.player.masterVolume, 1);
    EXPECT_FLOAT_EQ(r.settings.player.musicVolume, 0.5f);
}

// Pairs a broken text with the part of the position its warning must give.
struct SyntaxCase {
    const char* text;
    const char* where;
};

TEST(Settings, SyntaxErrorsNameLineAndColumnAndGiveTheDefaults) {
    // In the last row the third line is "a" 1}, where the quoted key fills columns 1 to 3 and a
    // space column 4, so the parser stops at column 5, on the 1 standing where a colon belongs.
    const SyntaxCase cases[] = {
        {"{\n  \"masterVolume\": 0.5,\n  \"fullscreen\": tru\n}", "line 3, column"},
        {"{\"musicVolume\": 0.5,}", "line 1, column"},
        {"{\n\n\"a\" 1}", "line 3, column 5"},
    };
    for (const SyntaxCase& c : cases) {
        const SettingsLoad r = parseSettings(c.text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << c.text;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, c.where, "default settings"})) << r.warnings[0];
        // The parsing library puts this tag in its exception texts, and it must be cut off before
        // the player sees the message.
        EXPECT_EQ(r.warnings[0].find("json.exception"), std::string::npos)
            << "the parser's own words only";
        // The first text sets 0.5 before its error, and even that is dropped: a syntax error costs
        // the whole file, unlike a bad value.
        EXPECT_FLOAT_EQ(r.settings.player.masterVolume, 1);
    }
}

TEST(Settings, ANumberBeyondADoubleGivesTheDefaults) {
    // A double ends near 1.8e308, so both numbers overflow. That counts against the whole file,
    // even inside a list whose bad entries would otherwise just be left out.
    for (const char* text : {R"({"masterVolume": 1e400})", R"({"failingAdCalls": [-1e999]})"}) {
        const SettingsLoad r = parseSettings(text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << text;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, "number overflow", "e", "default settings"}))
            << r.warnings[0];
        EXPECT_FLOAT_EQ(r.settings.player.masterVolume, 1);
    }
}

TEST(Settings, NestingPastTheLimitGivesTheDefaultsWithThePlace) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The surrounding object is level 1, so 31 brackets reach level 32, the deepest allowed. The
    // single warning is then about the type of the value, which shows that the parse went through.
    const std::string justDeepEnough = std::string(31, '[') + std::string(31, ']');
    const SettingsLoad fits = parseSettings("{\"musicVolume\": " + justDeepEnough + "}", kFile);
    ASSERT_EQ(fits.warnings.size(), 1u);
    EXPECT_TRUE(contains(fits.warnings[0], {"musicVolume", "not a number"})) << fits.warnings[0];
    // The depth has to be cut off during parsing, as following 100000 levels by recursion could
    // exhaust the stack. The second text has no object around it and must meet the same limit.
    for (const std::string& text : {"{\"musicVolume\":\n " + deep + "}", deep}) {
        const SettingsLoad r = parseSettings(text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_TRUE(
            contains(r.warnings[0], {kFile, "nested deeper than 32 levels", "default settings"}))
            << r.warnings[0];
    }
    // The object is level 1 and the first bracket, after one space, is level 2 in column 2. Column
    // and level then rise together, so level 33, the first refused, is at column 33.
    EXPECT_TRUE(contains(parseSettings("{\"a\":\n " + deep + "}", kFile).warnings[0],
                         {"line 2, column 33:"}));
}

TEST(Settings, NotAnObjectGivesTheDefaults) {
    // All four are valid JSON, so this is a separate refusal from a syntax error.
    for (const char* text : {"[1, 2]", "3", "\"settings\"", "null"}) {
        const SettingsLoad r = parseSettings(text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << text;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, "not an object"})) << r.warnings[0];
    }
}

TEST(Settings, WarningsAlsoGoToTheLog) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it has to be removed before the list goes
    // out of scope.
    const int sink =
        addLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const SettingsLoad r = parseSettings(R"({"fullscreen": "no", "extra": 1})", kFile);
    removeLogSink(sink);
    // The same lines in the same order: each warning is logged once, and nothing else is.
    EXPECT_EQ(logged, r.warnings);
    EXPECT_EQ(logged.size(), 2u);
}

// Gives each test an empty temporary folder, and lifts the settings override afterwards so that
// later tests do not look for a file that has been deleted.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "robocity-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        setSettingsFileOverride({});
        std::error_code error;
        fs::remove_all(dir, error);
    }
    fs::path dir;
};

TEST_F(SettingsFile, AMissingOrEmptyFileGivesTheDefaultsSilently) {
    std::vector<std::string> logged;
    const int sink =
        addLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const SettingsLoad missing = loadSettingsFile(dir / "settings.json");
    // Blank space alone counts as empty; treated as JSON it would be a syntax error with a
    // warning.
    std::ofstream(dir / "empty.json") << "  \n";
    const SettingsLoad empty = loadSettingsFile(dir / "empty.json");
    removeLogSink(sink);
    EXPECT_TRUE(missing.warnings.empty());
    EXPECT_TRUE(empty.warnings.empty());
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(missing.settings.publisher.appStoreId, Settings{}.publisher.appStoreId);
    EXPECT_FALSE(fs::exists(dir / "settings.json")) << "reading never writes the file";
}

TEST_F(SettingsFile, AFolderOrAPipeInPlaceOfTheFileIsAWarningNotACrashOrAHang) {
    fs::create_directory(dir / "folder.json");
    // With no writer at the other end, an ordinary blocking open of this pipe would never return.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"folder.json", "it is a folder"},
        {"pipe.json", "not a regular file"},
    };
    for (const auto& [name, why] : cases) {
        const SettingsLoad r = loadSettingsFile(dir / name);
        ASSERT_EQ(r.warnings.size(), 1u) << name;
        EXPECT_TRUE(contains(r.warnings[0], {name, "cannot be read", why, "default settings"}))
            << r.warnings[0];
    }
}

TEST_F(SettingsFile, TheOverrideFileIsWhatTheProcessReadsAndABadValueKeepsTheFile) {
    const fs::path file = dir / "test-settings.json";
    // One bad and one good value: the id shows that this file was read, and the volume shows the
    // fallback to 1 instead of 2.
    const std::string text = R"({"masterVolume": 2, "appStoreId": "org.example.test"})";
    std::ofstream(file) << text;
    setSettingsFileOverride(file);
    EXPECT_EQ(settingsFilePath(), file);
    reloadSettings();
    EXPECT_EQ(settings().publisher.appStoreId, "org.example.test");
    EXPECT_FLOAT_EQ(settings().player.masterVolume, 1);

    std::ifstream in(file);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, text) << "the player's file is left as it was";

    setSettingsFileOverride({});
    // Only the name is compared, since the folder depends on the machine and the user running the
    // test.
    EXPECT_EQ(settingsFilePath().filename(), "settings.json");
}

} // namespace

namespace {

// Points the process-wide settings at a file in a fresh folder. The file does not exist yet, so
// the reload in SetUp starts every test from the defaults.
class SavedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "robocity-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "settings.json";
        setSettingsFileOverride(file);
        reloadSettings();
    }
    void TearDown() override {
        setSettingsFileOverride({});
        // Puts defaults in place of what the test loaded. A reload here would follow the lifted
        // override to the ordinary settings path instead.
        replaceSettings({});
        std::error_code error;
        fs::remove_all(dir, error);
    }
    // Reads the bytes on disk without the parser, so the tests can also see keys that the settings
    // ignore and text that does not parse.
    std::string text() const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir, file;
};

// An old file's keys stay as the player wrote them; the window's part comes back on the next
// start.
TEST_F(SavedWindow, TheWindowIsKeptBesideEveryOtherKey) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reload.
    std::ofstream(file) << R"({"musicVolume": 0.25, "appStoreId": "org.example.robots",
        "failingAdCalls": ["HideBanner"], "someday": 1})";
    reloadSettings();
    ASSERT_TRUE(saveWindowOptions(file, 1000, 600, false));
    // Checked before the reload: a save also updates the settings in memory.
    EXPECT_EQ(settings().player.windowWidth, 1000);
    reloadSettings();
    const Settings& s = settings();
    EXPECT_EQ(s.player.windowWidth, 1000);
    EXPECT_EQ(s.player.windowHeight, 600);
    EXPECT_FALSE(s.player.fullscreen);
    EXPECT_FLOAT_EQ(s.player.musicVolume, 0.25f);
    EXPECT_EQ(s.publisher.appStoreId, "org.example.robots");
    EXPECT_EQ(s.testHooks.failingAdCalls, std::vector<std::string>{"HideBanner"});
    EXPECT_NE(text().find("\"someday\": 1"), std::string::npos) << "an unknown key is not lost";

    // Fullscreen keeps the last windowed size for the way back.
    ASSERT_TRUE(saveWindowOptions(file, 2400, 1080, true));
    reloadSettings();
    EXPECT_TRUE(settings().player.fullscreen);
    // The save was given 2400, yet after a reload the file still says 1000.
    EXPECT_EQ(settings().player.windowWidth, 1000);
    EXPECT_FALSE(fs::exists(dir / "settings.json.new"));
}

TEST_F(SavedWindow, AFileThatDoesNotParseIsNotOverwritten) {
    const std::string broken = "{\"musicVolume\": 0.25,";
    std::ofstream(file) << broken;
    // Saving keeps the other keys, which is impossible when the file cannot be parsed, so the save
    // reports failure and leaves the player's text alone.
    EXPECT_FALSE(saveWindowOptions(file, 1000, 600, false));
    EXPECT_EQ(text(), broken);

    fs::remove(file);
    ASSERT_TRUE(saveWindowOptions(file, 800, 500, false)) << "a missing file is started";
    reloadSettings();
    EXPECT_EQ(settings().player.windowHeight, 500);
}

TEST(Settings, WindowSidesOutOfRangeFallBack) {
    struct Row {
        const char* text;
        int width;
        bool isWarned;
    };
    // Zero is a valid width and passes silently, while 100 is refused and falls back to the same
    // zero, so only the warning count tells them apart. A fraction is not rounded and a number in
    // quotes is not converted.
    const Row rows[] = {
        {R"({"windowWidth": 1280})", 1280, false}, {R"({"windowWidth": 0})", 0, false},
        {R"({"windowWidth": 100})", 0, true},      {R"({"windowWidth": 99999})", 0, true},
        {R"({"windowWidth": 1280.5})", 0, true},   {R"({"windowWidth": "1280"})", 0, true},
    };
    for (const Row& row : rows) {
        const SettingsLoad r = parseSettings(row.text, kFile);
        EXPECT_EQ(r.settings.player.windowWidth, row.width) << row.text;
        EXPECT_EQ(r.warnings.size(), row.isWarned ? 1u : 0u) << row.text;
    }
}

} // namespace
