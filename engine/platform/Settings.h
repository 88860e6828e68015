// The player's settings file (userConfigDir()/settings.json): the player's options (volumes, the
// window), the publisher's constants (store ids, addresses) and the test hooks that make services
// fail.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the player chooses; the game writes the window's part back when it closes.
struct PlayerOptions {
    float masterVolume = 1; // each 0..1
    float musicVolume = 1;
    float effectsVolume = 1;
    bool fullscreen = false;
    std::string shadows = "full"; // the sun's: "off", "blob" (discs) or "full" (a shadow map)
    // The window's size in screen points when it last closed out of fullscreen; 0 x 0 when the
    // game has not yet closed a window (the default size is used).
    int windowWidth = 0;
    int windowHeight = 0;
};

// What the publisher sets once for a release: the store's ids and the addresses.
struct PublisherConstants {
    // The rate-us and feedback pages show this package; only letters, digits, '.' and '_'.
    std::string appStoreId = "com.robocity.game";
    // The more-apps and developer pages: the developer's name as the store lists it.
    std::string developerStoreId = "Robocity Games";
    // The store's web host, https only, without a trailing slash.
    std::string storeWebAddress = "https://store.example.com";
    std::string privacyPolicyAddress = "https://robocity.example.com/privacy"; // http or https
    bool adConsent = false; // the consent the ad service starts with until the player says
};

// Switches that make services fail, for tests; a player's file has none.
struct TestHooks {
    // Ad calls that fail: a call name ("ShowInterstitial") or a call with its placement
    // ("ShowInterstitial 3"), as the ad stream names them.
    std::vector<std::string> failingAdCalls;
    bool analyticsCheckFails =
        false; // the analytics start-up check reports its dependencies missing
    bool analyticsEventsFail = false; // the analytics service refuses every event
    // Every return from the background takes the lost GL context's path: a new context and a new
    // renderer, as when a phone takes the context away.
    bool glContextLostInBackground = false;
};

// One flat JSON object in the file, as it always was; the groups are the code's and the README's.
struct Settings {
    PlayerOptions player;
    PublisherConstants publisher;
    TestHooks testHooks;
};

struct SettingsLoad {
    Settings settings;
    // One line per problem, naming the file, the key, the bad value and the default
    // used; each is also written to the log.
    std::vector<std::string> warnings;
};

// Never fails: whatever is bad falls back to its default. `fileName` names the file in warnings.
SettingsLoad parseSettings(std::string_view text, std::string_view fileName);
// A missing file gives the defaults without a word; an unreadable one, the defaults and a warning.
SettingsLoad loadSettingsFile(const std::filesystem::path& file);

// The --settings override when given, else userConfigDir()/settings.json (empty when no
// home folder is known).
std::filesystem::path settingsFilePath();
// For --settings FILE; empty clears it. Takes effect at the next reloadSettings().
void setSettingsFileOverride(std::filesystem::path file);

// The process-wide settings, read on first use. Main thread only.
const Settings& settings();
// Reads settingsFilePath() again.
void reloadSettings();
// For tests: these values, no file.
void replaceSettings(Settings values);

// Writes the window's size (screen points, when not fullscreen) and fullscreen state into `file`,
// keeping every other key as it stands, and into settings(). A file that does not parse is left
// alone, with a warning, rather than lose what the player wrote in it. False when not written.
bool saveWindowOptions(const std::filesystem::path& file, int width, int height, bool fullscreen);

// The ad calls a failing-call entry may name, in the ad stream's spelling.
const std::vector<std::string>& adCallNames();

} // namespace engine
