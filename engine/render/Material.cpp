// The material library and the parser of content/materials.json.
#include "engine/render/Material.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads named materials from JSON and hands them out by index. Text passes through loadText, which
// has parseMaterial check each entry and passes the good ones to add; a bad entry costs only
// itself. The library keeps a vector of materials and a map from name to position, and positions
// never change once given, so an index from resolve stays usable while more files load.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with components in 0..1.
std::optional<Color> parseColor(const Json& value) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // The exact length guarantees that the loop below finds both digits of each pair.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        float parts[4] = {1, 1, 1, 1};
        // i walks the digit pairs and p the components: "#ff8000" gives 1, 128 / 255 (about 0.502)
        // and 0, and alpha keeps its preset 1.
        for (size_t i = 1, p = 0; i < s.size(); i += 2, ++p) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            // Checked first because get<float>() throws on a value that is not a number.
            if (!value[i].is_number()) return std::nullopt;
            parts[i] = value[i].get<float>();
            if (parts[i] < 0 || parts[i] > 1) return std::nullopt;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    return std::nullopt;
}

// An empty result means an unknown word, which differs from the valid "none".
std::optional<SurfacePattern> parsePattern(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string s = value.get<std::string>();
    if (s == "none") return SurfacePattern::None;
    if (s == "windows") return SurfacePattern::Windows;
    if (s == "road") return SurfacePattern::Road;
    return std::nullopt;
}

// The material, or the reason it is refused.
std::optional<Material> parseMaterial(const std::string& name, const Json& entry,
                                      std::string& why) {
    if (!entry.is_object()) {
        why = "is not an object";
        return std::nullopt;
    }
    // Fields the entry leaves out keep Material's defaults, so {} is a valid plain grey material.
    Material m;
    m.name = name;
    for (const auto& [key, value] : entry.items()) {
        if (key == "color" || key == "emission" || key == "patternColor") {
            const auto c = parseColor(value);
            if (!c) {
                why = cat("has a bad ", key, " (use \"#rrggbb\" or [r, g, b] in 0..1)");
                return std::nullopt;
            }
            (key == "color" ? m.color : key == "emission" ? m.emission : m.patternColor) = *c;
        } else if (key == "pattern") {
            const auto p = parsePattern(value);
            if (!p) {
                why = "has an unknown pattern (none, windows or road)";
                return std::nullopt;
            }
            m.pattern = *p;
        } else {
            // Refusing the whole entry makes a misspelt key, such as "colour", show up in the log.
            // `why` continues the sentence loadText starts with the material's name.
            why = cat("has an unknown field \"", key, "\"");
            return std::nullopt;
        }
    }
    return m;
}

} // namespace

MaterialLibrary::MaterialLibrary() {
    Material fallback;
    fallback.color = {1.0f, 0.0f, 1.0f, 1.0f};
    fallback.emission = {0.35f, 0.0f, 0.35f, 1.0f};
    // Pushed directly because add() ignores nameless materials. It takes index 0 without entering
    // byName, so find() never returns 0; "Default" then becomes index 1.
    materials.push_back(fallback);
    Material plain;
    plain.name = "Default";
    add(plain);
}

bool MaterialLibrary::loadFile(const std::filesystem::path& file) {
    const FileText read = readContentFile(file, kMaxContentFileBytes);
    if (!read.text) {
        logError(cat("render: cannot read the materials file ", file.string(), ": ", read.problem));
        return false;
    }
    return loadText(*read.text, file.string());
}

bool MaterialLibrary::loadText(std::string_view text, std::string_view source) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        logError(cat("render: ", source, " is not a JSON object of materials"));
        return false;
    }
    // Json objects iterate in key order, so new indices follow the sorted names, not their order
    // in the file.
    for (const auto& [name, entry] : root.items()) {
        std::string why;
        if (auto m = parseMaterial(name, entry, why))
            add(std::move(*m));
        else
            logError(cat("render: ", source, ": material \"", name, "\" ", why, "; skipped"));
    }
    return true;
}

void MaterialLibrary::add(Material material) {
    if (material.name.empty()) return;
    if (const int existing = find(material.name); existing > 0) {
        // Replaced in place: indices already handed out now show the new look, and byName needs no
        // change.
        materials[static_cast<size_t>(existing)] = std::move(material);
        return;
    }
    // Must precede the push: count() is still the index the material will get, and its name has
    // not been moved away yet.
    byName.emplace(material.name, count());
    materials.push_back(std::move(material));
}

int MaterialLibrary::find(std::string_view name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

int MaterialLibrary::resolve(std::string_view name) const {
    const int index = find(name.empty() ? std::string_view("Default") : name);
    if (index >= 0) return index;
    // Only the message is remembered, not the result: a name added later is found by the next
    // call, but a 0 returned earlier stays the fallback for whoever kept it.
    if (reportedMissing.find(name) == reportedMissing.end()) {
        reportedMissing.emplace(std::string(name), true);
        logError(cat("render: no material named \"", name, "\"; drawn in the fallback colour"));
    }
    return 0;
}

} // namespace engine
