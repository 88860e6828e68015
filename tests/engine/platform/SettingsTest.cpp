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

constexpr const char* kFile = "/home/player/.config/robocity/settings.json";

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
        "analyticsEventsFail": true
    })",
                                         kFile);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    const Settings& s = r.settings;
    EXPECT_EQ(s.appStoreId, "org.example.robots");
    EXPECT_EQ(s.developerStoreId, "Example Studio");
    EXPECT_EQ(s.storeWebAddress, "https://shop.example.org");
    EXPECT_EQ(s.privacyPolicyAddress, "http://example.org/privacy");
    EXPECT_TRUE(s.adConsent);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.5f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0);
    EXPECT_FLOAT_EQ(s.effectsVolume, 1);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.shadows, "blob");
    EXPECT_EQ(s.failingAdCalls,
              (std::vector<std::string>{"ShowInterstitial", "ShowBanner 3", "Initialize true"}));
    EXPECT_TRUE(s.analyticsCheckFails);
    EXPECT_TRUE(s.analyticsEventsFail);
}

struct BadValueCase {
    const char* json;
    const char* key;
    const char* shownValue;
    const char* shownDefault;
};

TEST(Settings, ABadValueFallsBackToItsDefaultWithOneWarningNamingIt) {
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
        EXPECT_EQ(r.settings.masterVolume, defaults.masterVolume);
        EXPECT_EQ(r.settings.appStoreId, defaults.appStoreId);
        EXPECT_EQ(r.settings.storeWebAddress, defaults.storeWebAddress);
        EXPECT_EQ(r.settings.privacyPolicyAddress, defaults.privacyPolicyAddress);
        EXPECT_EQ(r.settings.developerStoreId, defaults.developerStoreId);
        EXPECT_TRUE(r.settings.failingAdCalls.empty());
    }
}

TEST(Settings, OneBadValueCostsOnlyItself) {
    const SettingsLoad r =
        parseSettings(R"({"masterVolume": 7, "musicVolume": 0.25, "fullscreen": true})", kFile);
    EXPECT_EQ(r.warnings.size(), 1u);
    EXPECT_FLOAT_EQ(r.settings.masterVolume, 1);
    EXPECT_FLOAT_EQ(r.settings.musicVolume, 0.25f);
    EXPECT_TRUE(r.settings.fullscreen);
}

TEST(Settings, BadFailingCallEntriesAreLeftOutAndTheRestKept) {
    const SettingsLoad r = parseSettings(
        R"({"failingAdCalls": ["ShowBanner 2", "ShowBaner", 3, "HideBanner x", "Initialize 4", "HideBanner"]})",
        kFile);
    EXPECT_EQ(r.settings.failingAdCalls, (std::vector<std::string>{"ShowBanner 2", "HideBanner"}));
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
    EXPECT_FLOAT_EQ(r.settings.masterVolume, 1);
    EXPECT_FLOAT_EQ(r.settings.musicVolume, 0.5f);
}

struct SyntaxCase {
    const char* text;
    const char* where;
};

TEST(Settings, SyntaxErrorsNameLineAndColumnAndGiveTheDefaults) {
    const SyntaxCase cases[] = {
        {"{\n  \"masterVolume\": 0.5,\n  \"fullscreen\": tru\n}", "line 3, column"},
        {"{\"musicVolume\": 0.5,}", "line 1, column"},
        {"{\n\n\"a\" 1}", "line 3, column 5"},
    };
    for (const SyntaxCase& c : cases) {
        const SettingsLoad r = parseSettings(c.text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << c.text;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, c.where, "default settings"})) << r.warnings[0];
        EXPECT_EQ(r.warnings[0].find("json.exception"), std::string::npos)
            << "the parser's own words only";
        EXPECT_FLOAT_EQ(r.settings.masterVolume, 1);
    }
}

TEST(Settings, ANumberBeyondADoubleGivesTheDefaults) {
    for (const char* text : {R"({"masterVolume": 1e400})", R"({"failingAdCalls": [-1e999]})"}) {
        const SettingsLoad r = parseSettings(text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << text;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, "number overflow", "e", "default settings"}))
            << r.warnings[0];
        EXPECT_FLOAT_EQ(r.settings.masterVolume, 1);
    }
}

TEST(Settings, NestingPastTheLimitGivesTheDefaultsWithThePlace) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string justDeepEnough = std::string(31, '[') + std::string(31, ']');
    const SettingsLoad fits = parseSettings("{\"musicVolume\": " + justDeepEnough + "}", kFile);
    ASSERT_EQ(fits.warnings.size(), 1u);
    EXPECT_TRUE(contains(fits.warnings[0], {"musicVolume", "not a number"})) << fits.warnings[0];
    for (const std::string& text : {"{\"musicVolume\":\n " + deep + "}", deep}) {
        const SettingsLoad r = parseSettings(text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_TRUE(
            contains(r.warnings[0], {kFile, "nested deeper than 32 levels", "default settings"}))
            << r.warnings[0];
    }
    EXPECT_TRUE(contains(parseSettings("{\"a\":\n " + deep + "}", kFile).warnings[0],
                         {"line 2, column 33:"}));
}

TEST(Settings, NotAnObjectGivesTheDefaults) {
    for (const char* text : {"[1, 2]", "3", "\"settings\"", "null"}) {
        const SettingsLoad r = parseSettings(text, kFile);
        ASSERT_EQ(r.warnings.size(), 1u) << text;
        EXPECT_TRUE(contains(r.warnings[0], {kFile, "not an object"})) << r.warnings[0];
    }
}

TEST(Settings, WarningsAlsoGoToTheLog) {
    std::vector<std::string> logged;
    const int sink =
        addLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const SettingsLoad r = parseSettings(R"({"fullscreen": "no", "extra": 1})", kFile);
    removeLogSink(sink);
    EXPECT_EQ(logged, r.warnings);
    EXPECT_EQ(logged.size(), 2u);
}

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
    std::ofstream(dir / "empty.json") << "  \n";
    const SettingsLoad empty = loadSettingsFile(dir / "empty.json");
    removeLogSink(sink);
    EXPECT_TRUE(missing.warnings.empty());
    EXPECT_TRUE(empty.warnings.empty());
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(missing.settings.appStoreId, Settings{}.appStoreId);
    EXPECT_FALSE(fs::exists(dir / "settings.json")) << "reading never writes the file";
}

TEST_F(SettingsFile, AFolderOrAPipeInPlaceOfTheFileIsAWarningNotACrashOrAHang) {
    fs::create_directory(dir / "folder.json");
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
    const std::string text = R"({"masterVolume": 2, "appStoreId": "org.example.test"})";
    std::ofstream(file) << text;
    setSettingsFileOverride(file);
    EXPECT_EQ(settingsFilePath(), file);
    reloadSettings();
    EXPECT_EQ(settings().appStoreId, "org.example.test");
    EXPECT_FLOAT_EQ(settings().masterVolume, 1);

    std::ifstream in(file);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, text) << "the player's file is left as it was";

    setSettingsFileOverride({});
    EXPECT_EQ(settingsFilePath().filename(), "settings.json");
}

} // namespace
