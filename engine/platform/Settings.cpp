// Reading the settings file: each key checked on its own, so one bad value costs only itself.
#include "engine/platform/Settings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/UserFolders.h"

namespace engine {
namespace {

using nlohmann::json;

// Counted in bytes of the value's JSON text, its quotes included: 81 bytes are shown as the first
// 80 and then "...".
constexpr size_t kMaxShownValue = 80;
// A settings file is a few hundred bytes; a megabyte is plenty for any hand-written one.
constexpr size_t kMaxSettingsBytes = 1u << 20;
// The window sides a settings file may keep, as --size takes them.
constexpr int kMinWindowSide = 160;
// windowSideEntry's refusal spells out 160 and 16384 in its text, so a change to either limit has
// to be made there too.
constexpr int kMaxWindowSide = 16384;

// A value as the file wrote it, cut short: a warning must stay one readable line.
std::string show(const json& value) {
    // An indent of -1 keeps nested lists and objects on one line. With the replace handler, bytes
    // that are not valid UTF-8 become a replacement mark; the default handler would throw out of
    // the middle of a warning.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue) + "...";
    return text;
}

// Going through a JSON string adds the quotes and escapes, so a key holding a newline still gives
// a one-line warning. show's length limit applies here as well.
std::string quoted(const std::string& text) {
    return show(json(text));
}

// A space is refused too. Bytes above 0x7f fail either way: they are negative where char is
// signed, and not below 0x7f where it is unsigned.
bool isPrintableAscii(char c) {
    return c > ' ' && c < 0x7f;
}

// Each check gives why the value is refused, or nothing.
std::string checkPackageId(const std::string& id) {
    // The ranges are spelled out so that the answer does not depend on the locale, as isalnum's
    // would. An empty id, or one over 150 bytes, gets the same refusal as a bad letter.
    const bool fits =
        !id.empty() && id.size() <= 150 && std::all_of(id.begin(), id.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '.' || c == '_';
        });
    return fits ? "" : "not a store package id (letters, digits, '.' and '_')";
}

std::string checkDeveloperName(const std::string& name) {
    const bool fits =
        !name.empty() && name.size() <= 100 && std::none_of(name.begin(), name.end(), [](char c) {
            // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed, would
            // compare below 0x20, and every accented name would be refused as holding control
            // characters.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
    return fits ? "" : "not a developer name (1 to 100 characters, no control characters)";
}

// Addresses are handed to the system to open, so only plain web addresses pass.
std::string checkWebAddress(const std::string& address, bool httpsOnly) {
    const char* why = httpsOnly ? "not an https:// address" : "not an http:// or https:// address";
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = std::string_view(address).substr(8);
    else if (!httpsOnly && address.starts_with("http://"))
        rest = std::string_view(address).substr(7);
    else
        return why;
    if (rest.empty() || rest.front() == '/' ||
        !std::all_of(address.begin(), address.end(), isPrintableAscii))
        return why;
    return "";
}

// The second reason is looked for only once the address has passed as https, so the more basic
// problem is the one reported.
std::string checkStoreHost(const std::string& address) {
    std::string why = checkWebAddress(address, true);
    if (why.empty() && address.find_first_of("?#") != std::string::npos)
        why = "not a bare https:// host (no '?' or '#')";
    return why;
}

// One row per key of the file: parseSettings finds the row by name, calls `read`, and on a refusal
// prints `showDefault`. A `read` that refuses must leave the Settings untouched, because the
// warning then says the default is in use.
struct Entry {
    const char* key;
    // Stores the value, or says why it cannot (the default then stays).
    std::function<std::string(const json& value, Settings& s)> read;
    // Works from a default-built Settings, so the default named in a warning follows the
    // initialisers in Settings.h and is not written down twice.
    std::function<std::string(const Settings& defaults)> showDefault;
};

// A field of one of the groups: `group` picks the group in Settings, `member` the field in it.
template <typename Group, typename T> struct Field {
    // Two member pointers make the two hops from Settings to a group and from the group to its
    // field. No object is bound, so one Field serves both the Settings being filled and the one
    // holding the defaults.
    Group Settings::*group;
    T Group::*member;
    T& of(Settings& s) const { return (s.*group).*member; }
    const T& of(const Settings& s) const { return (s.*group).*member; }
};
// Clang 14 deduces no aggregate's arguments by itself.
template <typename Group, typename T> Field(Group Settings::*, T Group::*) -> Field<Group, T>;

template <typename Group>
Entry stringEntry(const char* key, Field<Group, std::string> field,
                  std::string (*check)(const std::string&)) {
    // The lambdas capture by value because they stay in the static table long after this call's
    // arguments are gone.
    return {key,
            [field, check](const json& v, Settings& s) -> std::string {
                if (!v.is_string()) return "not a text";
                std::string text = v.get<std::string>();
                // The text is checked before it is moved into place, so a refused one never
                // reaches the field.
                if (std::string why = check(text); !why.empty()) return why;
                field.of(s) = std::move(text);
                return "";
            },
            [field](const Settings& d) { return quoted(field.of(d)); }};
}

template <typename Group> Entry boolEntry(const char* key, Field<Group, bool> field) {
    return {key,
            [field](const json& v, Settings& s) -> std::string {
                // Strict on the type: 1, 0 and "true" are refused, not converted.
                if (!v.is_boolean()) return "not true or false";
                field.of(s) = v.get<bool>();
                return "";
            },
            [field](const Settings& d) -> std::string { return field.of(d) ? "true" : "false"; }};
}

Entry volumeEntry(const char* key, float PlayerOptions::*member) {
    const Field<PlayerOptions, float> field{&Settings::player, member};
    return {key,
            [field](const json& v, Settings& s) -> std::string {
                if (!v.is_number()) return "not a number from 0 to 1";
                const double x = v.get<double>();
                // Tested as a double, before narrowing: 1.00000001 rounds to exactly 1 as a float
                // and would slip through if converted first. Written as a negation, the test would
                // refuse a NaN as well. Whole numbers 0 and 1 pass.
                if (!(x >= 0 && x <= 1)) return "not a number from 0 to 1";
                field.of(s) = static_cast<float>(x);
                return "";
            },
            [field](const Settings& d) { return cat(field.of(d)); }};
}

// 0 (no size kept yet), or a side a window can have.
Entry windowSideEntry(const char* key, int PlayerOptions::*member) {
    const Field<PlayerOptions, int> field{&Settings::player, member};
    return {key,
            [field](const json& v, Settings& s) -> std::string {
                const char* why = "not 0 or a whole number from 160 to 16384";
                // 800 is a whole number here, while 800.0 is a floating-point value to the library
                // and is refused.
                if (!v.is_number_integer()) return why;
                // A number too large for long long but still held as unsigned turns negative in
                // this conversion, and so fails the lower limit below.
                const long long x = v.get<long long>();
                if (x != 0 && (x < kMinWindowSide || x > kMaxWindowSide)) return why;
                field.of(s) = static_cast<int>(x);
                return "";
            },
            [field](const Settings& d) { return cat(field.of(d)); }};
}

// "ShowInterstitial" or "ShowInterstitial 3": an integer placement, true or false for Initialize,
// nothing for the calls that take no placement.
bool isAdCallEntry(const std::string& entry) {
    // With no blank, find gives npos, and substr(0, npos) is then the whole entry. "ShowBanner 2"
    // has its blank at 10, which gives the name "ShowBanner" and the argument "2".
    const size_t blank = entry.find(' ');
    const std::string name = entry.substr(0, blank);
    const auto& names = adCallNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    // A bare name passes for all the calls, those that take an argument included.
    if (blank == std::string::npos) return true;
    const std::string arg = entry.substr(blank + 1);
    if (name == "Initialize") return arg == "true" || arg == "false";
    if (name == "HideBanner" || name == "GetRateUsAddress" || name == "GetMoreAppsAddress")
        return false;
    // Counts the leading sign, so "-" alone and the empty argument of "ShowBanner " fail the size
    // test for want of a digit. The limit of 10 includes the sign: "-123456789" just fits. A
    // second blank lands in the argument and is refused as a non-digit.
    const size_t digits = arg.starts_with('-') ? 1 : 0;
    return arg.size() > digits && arg.size() <= 10 &&
           std::all_of(arg.begin() + static_cast<std::ptrdiff_t>(digits), arg.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Built once, on the first call. A new setting needs a row here, or parseSettings reports its key
// as unknown; "failingAdCalls" has none because it is read item by item before the table is
// searched.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        volumeEntry("masterVolume", &PlayerOptions::masterVolume),
        volumeEntry("musicVolume", &PlayerOptions::musicVolume),
        volumeEntry("effectsVolume", &PlayerOptions::effectsVolume),
        boolEntry("fullscreen", Field{&Settings::player, &PlayerOptions::fullscreen}),
        stringEntry("shadows", Field{&Settings::player, &PlayerOptions::shadows},
                    [](const std::string& q) -> std::string {
                        return q == "off" || q == "blob" || q == "full" ? ""
                                                                        : "not off, blob or full";
                    }),
        windowSideEntry("windowWidth", &PlayerOptions::windowWidth),
        windowSideEntry("windowHeight", &PlayerOptions::windowHeight),
        stringEntry("appStoreId", Field{&Settings::publisher, &PublisherConstants::appStoreId},
                    checkPackageId),
        stringEntry("developerStoreId",
                    Field{&Settings::publisher, &PublisherConstants::developerStoreId},
                    checkDeveloperName),
        stringEntry("storeWebAddress",
                    Field{&Settings::publisher, &PublisherConstants::storeWebAddress},
                    checkStoreHost),
        stringEntry("privacyPolicyAddress",
                    Field{&Settings::publisher, &PublisherConstants::privacyPolicyAddress},
                    [](const std::string& a) { return checkWebAddress(a, false); }),
        boolEntry("adConsent", Field{&Settings::publisher, &PublisherConstants::adConsent}),
        boolEntry("analyticsCheckFails",
                  Field{&Settings::testHooks, &TestHooks::analyticsCheckFails}),
        boolEntry("analyticsEventsFail",
                  Field{&Settings::testHooks, &TestHooks::analyticsEventsFail}),
        boolEntry("glContextLostInBackground",
                  Field{&Settings::testHooks, &TestHooks::glContextLostInBackground}),
    };
    return table;
}

// The list keeps its good entries: dropping one bad name must not drop the others' failures.
void readFailingAdCalls(const json& v, Settings& s, const std::string& file,
                        std::vector<std::string>& warnings) {
    if (!v.is_array()) {
        warnings.push_back(cat("settings: ", file, ": \"failingAdCalls\" is ", show(v),
                               ", not a list of ad calls; using the default []"));
        return;
    }
    for (const json& item : v) {
        // The type is tested first because get<std::string>() throws on anything but a string, and
        // nothing here would catch it.
        if (item.is_string() && isAdCallEntry(item.get<std::string>())) {
            s.testHooks.failingAdCalls.push_back(item.get<std::string>());
        } else {
            warnings.push_back(cat("settings: ", file, ": \"failingAdCalls\" entry ", show(item),
                                   " is not an ad call (such as \"ShowInterstitial\" or "
                                   "\"ShowBanner 2\"); it is left out"));
        }
    }
}

// nlohmann counts bytes; people count lines and columns.
std::pair<size_t, size_t> lineAndColumn(std::string_view text, size_t byte) {
    const size_t upto = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < upto; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// The parser's own words after its "parse error at line L, column C: " prefix.
std::string parseProblem(const std::string& what) {
    // Searching for ": " only from "column" onwards passes over any earlier one. When either mark
    // is absent the whole message is kept, so a change in the library's wording costs neatness and
    // not the reason.
    size_t at = what.find("column");
    if (at != std::string::npos) at = what.find(": ", at);
    return at == std::string::npos ? what : what.substr(at + 2);
}

// The library's words without its "[json.exception.out_of_range.406] " prefix.
std::string libraryWords(const std::string& what) {
    const size_t at = what.find("] ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

// The file's JSON, or null with one warning. The depth is checked before the parse: a warning
// prints the value it is about, and printing recurses once per level.
json readRoot(std::string_view text, const std::string& file, std::vector<std::string>& warnings) {
    if (const std::optional<size_t> at = findNestingPast(text, kMaxJsonSettingsDepth)) {
        // The 1 is added because lineAndColumn counts bytes from 1. The parser's e.byte below
        // already does.
        const auto [line, column] = lineAndColumn(text, *at + 1);
        warnings.push_back(cat("settings: ", file, ": line ", line, ", column ", column,
                               ": nested deeper than ", kMaxJsonSettingsDepth,
                               " levels; using the default settings"));
        return {};
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        const auto [line, column] = lineAndColumn(text, e.byte);
        warnings.push_back(cat("settings: ", file, ": line ", line, ", column ", column, ": ",
                               parseProblem(e.what()), "; using the default settings"));
    } catch (const json::out_of_range& e) {
        // A number beyond a double (1e400): the library names it but gives no place.
        warnings.push_back(
            cat("settings: ", file, ": ", libraryWords(e.what()), "; using the default settings"));
    }
    return {};
}

// These four are the blanks JSON itself allows. Empty text counts as blank too, so an emptied file
// means the defaults and not a parse error.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// State shared by the functions below. `values` stays empty until the first load or
// replaceSettings, which is how settings() knows whether it still has to read the file.
struct Current {
    std::optional<Settings> values;
    std::filesystem::path fileOverride;
};
Current& current() {
    static Current c;
    return c;
}

} // namespace

// isAdCallEntry matches these exactly, case included. A new call that takes no placement must also
// be named there, or an entry giving it a number would be accepted.
const std::vector<std::string>& adCallNames() {
    static const std::vector<std::string> names = {
        "Initialize",        "ShowBanner",           "HideBanner",           "ShowInterstitial",
        "ShowRewardedVideo", "RequestRewardedVideo", "IsRewardedVideoReady", "ShowNativeAd",
        "HideNativeAd",      "ShowIconAd",           "HideIconAd",           "GetRateUsAddress",
        "GetMoreAppsAddress"};
    return names;
}

SettingsLoad parseSettings(std::string_view text, std::string_view fileName) {
    SettingsLoad out;
    const std::string file(fileName);
    if (isBlank(text)) return out;

    const json root = readRoot(text, file, out.warnings);
    // A file holding just `null` parses without a warning, so the missing warning is what tells it
    // from a failed read, which also gives null.
    if (out.warnings.empty() && !root.is_object()) {
        out.warnings.push_back(cat("settings: ", file, ": the file holds ", show(root),
                                   ", not an object of settings; using the default settings"));
    }
    // Any warning up to here concerns the file as a whole, so no key is read. This path logs for
    // itself; the loop at the end is not reached, and each warning is logged once.
    if (!out.warnings.empty()) {
        for (const std::string& w : out.warnings)
            logError(w);
        return out;
    }

    // Kept apart from out.settings, which is overwritten as the keys are read and could not tell
    // the defaults any more.
    const Settings defaults;
    for (const auto& item : root.items()) {
        // Plain names: Clang 14 cannot capture structured bindings in the lambda below.
        const std::string& key = item.key();
        const json& value = item.value();
        if (key == "failingAdCalls") {
            readFailingAdCalls(value, out.settings, file, out.warnings);
            continue;
        }
        const auto& table = entries();
        const auto entry =
            std::find_if(table.begin(), table.end(), [&](const Entry& e) { return key == e.key; });
        if (entry == table.end()) {
            out.warnings.push_back(cat("settings: ", file, ": unknown key ", quoted(key),
                                       " (value ", show(value), ") is ignored"));
            continue;
        }
        // out.settings began as the defaults, so a refused value needs no undoing.
        // {"masterVolume": 2, "fullscreen": true} gives one warning about the volume and still
        // turns fullscreen on.
        if (std::string why = entry->read(value, out.settings); !why.empty()) {
            out.warnings.push_back(cat("settings: ", file, ": \"", key, "\" is ", show(value), ", ",
                                       why, "; using the default ", entry->showDefault(defaults)));
        }
    }
    for (const std::string& w : out.warnings)
        logError(w);
    return out;
}

SettingsLoad loadSettingsFile(const std::filesystem::path& file) {
    if (file.empty()) return {};
    const FileText read = readRegularFile(file, kMaxSettingsBytes);
    // Tested before the text, since a missing file has no text either and would otherwise be
    // warned about as unreadable.
    if (read.isMissing) return {};
    if (!read.text) {
        SettingsLoad out;
        out.warnings.push_back(cat("settings: ", file.string(), ": cannot be read (", read.problem,
                                   "); using the default settings"));
        logError(out.warnings.back());
        return out;
    }
    return parseSettings(*read.text, file.string());
}

std::filesystem::path settingsFilePath() {
    // The override wins even when its file does not exist; there is no falling back to the user's
    // folder.
    if (!current().fileOverride.empty()) return current().fileOverride;
    const std::filesystem::path dir = userConfigDir();
    return dir.empty() ? std::filesystem::path() : dir / "settings.json";
}

void setSettingsFileOverride(std::filesystem::path file) {
    current().fileOverride = std::move(file);
}

const Settings& settings() {
    // The reference returned stays good across reloadSettings and replaceSettings, which assign
    // into the same object, but the values seen through it change.
    if (!current().values) reloadSettings();
    return *current().values;
}

void reloadSettings() {
    // Just the values are kept, as the warnings were logged during the load. Anything set by
    // replaceSettings is lost.
    current().values = loadSettingsFile(settingsFilePath()).settings;
}

void replaceSettings(Settings values) {
    // Filling `values` is also what stops settings() from reading the file later.
    current().values = std::move(values);
}

bool saveWindowOptions(const std::filesystem::path& file, int width, int height, bool fullscreen) {
    if (file.empty()) return false;
    // The file is read again, not rebuilt from settings(), so that unknown keys and refused values
    // survive the rewrite.
    const FileText read = readRegularFile(file, kMaxSettingsBytes);
    json root = json::object();
    if (!read.isMissing) {
        std::vector<std::string> warnings;
        // A missing or blank file leaves `root` an empty object, and the save goes on to write a
        // new file.
        if (read.text && !isBlank(*read.text)) root = readRoot(*read.text, file.string(), warnings);
        if (!read.text || !warnings.empty() || !root.is_object()) {
            logError(cat("settings: ", file.string(),
                         ": the window's size is not kept, since the file ",
                         read.text ? "does not read as settings"
                                   : cat("cannot be read (", read.problem, ")"),
                         " and writing it would lose what it holds"));
            return false;
        }
    }
    settings(); // read first, so the values kept below are the file's and not the defaults
    Settings& values = *current().values;
    root["fullscreen"] = fullscreen;
    values.player.fullscreen = fullscreen;
    // In fullscreen the size kept earlier stays, ready for the return to a window. A size outside
    // the limits is skipped because windowSideEntry would refuse it at the next load, and the two
    // sides are written together or not at all.
    if (!fullscreen && width >= kMinWindowSide && width <= kMaxWindowSide &&
        height >= kMinWindowSide && height <= kMaxWindowSide) {
        root["windowWidth"] = width;
        root["windowHeight"] = height;
        values.player.windowWidth = width;
        values.player.windowHeight = height;
    }
    // A new file beside the old, then renamed over it: a crash mid-write leaves the old one whole.
    std::error_code error;
    // The result is not tested here: if the folder could not be made, opening the temporary file
    // fails and is reported below.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump(2) << "\n";
        // Pushes the buffered text out now, so that a full disk shows in the stream's state. Left
        // to the destructor, the failure would pass unseen and a cut file would replace the old
        // one. A failed open is caught by the same test.
        out.flush();
        if (!out) {
            logError(cat("settings: cannot write ", temporary.string(),
                         "; the window's size is not kept"));
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // Done after the block above has closed the stream. The call clears `error` when it succeeds,
    // so nothing left from create_directories is mistaken for its own failure.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The message is taken before the remove below, which reuses `error`.
        logError(cat("settings: cannot replace ", file.string(), " (", error.message(),
                     "); the window's size is not kept"));
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
