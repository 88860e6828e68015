// Reading the settings file: each key checked on its own, so one bad value costs only itself.
#include "engine/platform/Settings.h"

#include <algorithm>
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

constexpr size_t kMaxShownValue = 80;
// A settings file is a few hundred bytes; a megabyte is plenty for any hand-written one.
constexpr size_t kMaxSettingsBytes = 1u << 20;

// A value as the file wrote it, cut short: a warning must stay one readable line.
std::string show(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue) + "...";
    return text;
}

std::string quoted(const std::string& text) {
    return show(json(text));
}

bool isPrintableAscii(char c) {
    return c > ' ' && c < 0x7f;
}

// Each check gives why the value is refused, or nothing.
std::string checkPackageId(const std::string& id) {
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

std::string checkStoreHost(const std::string& address) {
    std::string why = checkWebAddress(address, true);
    if (why.empty() && address.find_first_of("?#") != std::string::npos)
        why = "not a bare https:// host (no '?' or '#')";
    return why;
}

struct Entry {
    const char* key;
    // Stores the value, or says why it cannot (the default then stays).
    std::function<std::string(const json& value, Settings& s)> read;
    std::function<std::string(const Settings& defaults)> showDefault;
};

Entry stringEntry(const char* key, std::string Settings::*member,
                  std::string (*check)(const std::string&)) {
    return {key,
            [member, check](const json& v, Settings& s) -> std::string {
                if (!v.is_string()) return "not a text";
                std::string text = v.get<std::string>();
                if (std::string why = check(text); !why.empty()) return why;
                s.*member = std::move(text);
                return "";
            },
            [member](const Settings& d) { return quoted(d.*member); }};
}

Entry boolEntry(const char* key, bool Settings::*member) {
    return {key,
            [member](const json& v, Settings& s) -> std::string {
                if (!v.is_boolean()) return "not true or false";
                s.*member = v.get<bool>();
                return "";
            },
            [member](const Settings& d) -> std::string { return d.*member ? "true" : "false"; }};
}

Entry volumeEntry(const char* key, float Settings::*member) {
    return {key,
            [member](const json& v, Settings& s) -> std::string {
                if (!v.is_number()) return "not a number from 0 to 1";
                const double x = v.get<double>();
                if (!(x >= 0 && x <= 1)) return "not a number from 0 to 1";
                s.*member = static_cast<float>(x);
                return "";
            },
            [member](const Settings& d) { return cat(d.*member); }};
}

// "ShowInterstitial" or "ShowInterstitial 3": an integer placement, true or false for Initialize,
// nothing for the calls that take no placement.
bool isAdCallEntry(const std::string& entry) {
    const size_t blank = entry.find(' ');
    const std::string name = entry.substr(0, blank);
    const auto& names = adCallNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    if (blank == std::string::npos) return true;
    const std::string arg = entry.substr(blank + 1);
    if (name == "Initialize") return arg == "true" || arg == "false";
    if (name == "HideBanner" || name == "GetRateUsAddress" || name == "GetMoreAppsAddress")
        return false;
    const size_t digits = arg.starts_with('-') ? 1 : 0;
    return arg.size() > digits && arg.size() <= 10 &&
           std::all_of(arg.begin() + static_cast<std::ptrdiff_t>(digits), arg.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        stringEntry("appStoreId", &Settings::appStoreId, checkPackageId),
        stringEntry("developerStoreId", &Settings::developerStoreId, checkDeveloperName),
        stringEntry("storeWebAddress", &Settings::storeWebAddress, checkStoreHost),
        stringEntry("privacyPolicyAddress", &Settings::privacyPolicyAddress,
                    [](const std::string& a) { return checkWebAddress(a, false); }),
        boolEntry("adConsent", &Settings::adConsent),
        volumeEntry("masterVolume", &Settings::masterVolume),
        volumeEntry("musicVolume", &Settings::musicVolume),
        volumeEntry("effectsVolume", &Settings::effectsVolume),
        boolEntry("fullscreen", &Settings::fullscreen),
        stringEntry("shadows", &Settings::shadows,
                    [](const std::string& q) -> std::string {
                        return q == "off" || q == "blob" || q == "full" ? ""
                                                                        : "not off, blob or full";
                    }),
        boolEntry("analyticsCheckFails", &Settings::analyticsCheckFails),
        boolEntry("analyticsEventsFail", &Settings::analyticsEventsFail),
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
        if (item.is_string() && isAdCallEntry(item.get<std::string>())) {
            s.failingAdCalls.push_back(item.get<std::string>());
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

struct Current {
    std::optional<Settings> values;
    std::filesystem::path fileOverride;
};
Current& current() {
    static Current c;
    return c;
}

} // namespace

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
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
        return out;

    const json root = readRoot(text, file, out.warnings);
    if (out.warnings.empty() && !root.is_object()) {
        out.warnings.push_back(cat("settings: ", file, ": the file holds ", show(root),
                                   ", not an object of settings; using the default settings"));
    }
    if (!out.warnings.empty()) {
        for (const std::string& w : out.warnings)
            logError(w);
        return out;
    }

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
    if (!current().fileOverride.empty()) return current().fileOverride;
    const std::filesystem::path dir = userConfigDir();
    return dir.empty() ? std::filesystem::path() : dir / "settings.json";
}

void setSettingsFileOverride(std::filesystem::path file) {
    current().fileOverride = std::move(file);
}

const Settings& settings() {
    if (!current().values) reloadSettings();
    return *current().values;
}

void reloadSettings() {
    current().values = loadSettingsFile(settingsFilePath()).settings;
}

void replaceSettings(Settings values) {
    current().values = std::move(values);
}

} // namespace engine
