// Reading sound recipes from JSON, with a message for every field that is wrong.
#include "engine/audio/SoundRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Long enough for the music loop; a typo of 3000 seconds would take a lot of memory.
constexpr float kMaxDurationSeconds = 30;
// Hz; the upper bound shared by the pitch and the low-pass fields.
constexpr float kMaxFrequency = 20000;

// Names match exactly, so "Sine" is refused. The two "wave" messages in parseLayer spell these
// names out again and must be kept in step with the table.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveNames{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"saw", Waveform::Saw},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

// Collects the messages of one recipe; `where` names the recipe and layer.
class Checker {
  public:
    // Keeps a view and a reference, so the file name's text and the error list must outlive the
    // checker.
    Checker(std::string_view file, std::vector<std::string>& errors)
        : fileName(file), errors(errors) {}

    void at(std::string place) { where = std::move(place); }
    bool ok() const { return !failed; }
    // A failure sticks until this call. parseRecipe makes it first, so one broken recipe does not
    // condemn the next.
    void reset() { failed = false; }

    // With `where` set, a message reads: FILE: recipe "hit", layer 2, field "gain": 5 is out of
    // range 0..4. With `where` empty, the place and its comma drop out.
    void fail(std::string_view field, std::string_view what) {
        failed = true;
        errors.push_back(
            cat(fileName, ": ", where, where.empty() ? "" : ", ", "field \"", field, "\": ", what));
    }

    // The number under `key` if present and within [min, max]; otherwise leaves `out`.
    void number(const Json& o, std::string_view key, float min, float max, float& out) {
        auto it = o.find(key);
        // A missing key is no failure here: `out` keeps the default its struct gave it. A required
        // field needs its own check.
        if (it == o.end()) return;
        if (!it->is_number()) {
            fail(key, cat("expected a number, found ", it->type_name()));
            return;
        }
        const double v = it->get<double>();
        // Compared as a double, before narrowing: 20000.0001 is refused against 20000, though as a
        // float it would round to exactly that.
        if (v < min || v > max) {
            fail(key, cat(v, " is out of range ", min, "..", max));
            return;
        }
        out = static_cast<float>(v);
    }

    void flag(const Json& o, std::string_view key, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        // 0 and 1 are numbers in JSON, so they are refused rather than converted.
        if (!it->is_boolean()) {
            fail(key, cat("expected true or false, found ", it->type_name()));
            return;
        }
        out = it->get<bool>();
    }

    // Misspelt fields would otherwise be ignored and leave a default in place.
    void knownKeys(const Json& o, std::initializer_list<std::string_view> keys) {
        // Each unknown key gets its own message, so several typos show up in one run.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                fail(it.key(), "unknown field");
        }
    }

  private:
    std::string_view fileName;
    std::vector<std::string>& errors;
    std::string where;
    bool failed = false;
};

std::optional<Waveform> waveNamed(std::string_view name) {
    for (const auto& [text, wave] : kWaveNames) {
        if (text == name) return wave;
    }
    return std::nullopt;
}

// Carries on after a bad field so that one run reports as many faults as it can. The layer comes
// back even when faulty, with defaults where values were refused, so the caller must ask
// check.ok() before using it.
SoundLayer parseLayer(const Json& o, float duration, Checker& check) {
    SoundLayer layer;
    // A field read below must also stand in this list, or a recipe that uses it is refused.
    check.knownKeys(o, {"wave", "frequency", "sweepTo", "gain", "attack", "decay", "sustain",
                        "hold", "release", "lowpass", "lowpassTo", "start", "step", "rhythm",
                        "notes", "vary"});
    auto wave = o.find("wave");
    if (wave == o.end()) {
        check.fail("wave", "missing (sine, square, saw, triangle or noise)");
    } else if (!wave->is_string()) {
        check.fail("wave", cat("expected a name, found ", wave->type_name()));
    } else if (auto w = waveNamed(wave->get<std::string>())) {
        layer.wave = *w;
    } else {
        check.fail("wave", cat("unknown waveform \"", wave->get<std::string>(),
                               "\" (sine, square, saw, triangle or noise)"));
    }
    check.number(o, "frequency", 1, kMaxFrequency, layer.frequency);
    check.number(o, "sweepTo", 0, kMaxFrequency, layer.sweepTo);
    check.number(o, "gain", 0, 4, layer.gain);
    check.number(o, "attack", 0, 10, layer.attack);
    check.number(o, "decay", 0, 10, layer.decay);
    check.number(o, "sustain", 0, 1, layer.sustain);
    // The default of -1, meaning attack + decay, cannot be written out: the range begins at 0, so
    // a recipe gets it by leaving the key away.
    check.number(o, "hold", 0, kMaxDurationSeconds, layer.hold);
    check.number(o, "release", 0, 10, layer.release);
    check.number(o, "lowpass", 0, kMaxFrequency, layer.lowpass);
    check.number(o, "lowpassTo", 0, kMaxFrequency, layer.lowpassTo);
    // The bound is the recipe's own duration, which parseRecipe must therefore read before the
    // layers. If that duration was refused, the default of 1 second bounds the start instead.
    check.number(o, "start", 0, duration, layer.start);
    check.number(o, "step", 0, 10, layer.step);
    check.number(o, "vary", 0, 0.5f, layer.vary);

    if (auto rhythm = o.find("rhythm"); rhythm != o.end()) {
        if (!rhythm->is_string()) {
            check.fail("rhythm",
                       cat("expected a text of 'x' and '.', found ", rhythm->type_name()));
        } else {
            layer.rhythm = rhythm->get<std::string>();
            // The empty text needs its own test, since a search for a wrong character finds none
            // in it.
            if (layer.rhythm.empty() || layer.rhythm.find_first_not_of("x.") != std::string::npos) {
                // `step` was read above and defaults to 0, so a rhythm without a step ends up here
                // too.
                check.fail("rhythm",
                           cat("\"", layer.rhythm, "\" must be 'x' (a hit) and '.' (a rest) only"));
            } else if (layer.step <= 0) {
                check.fail("step", "a rhythm needs the seconds between its steps");
            }
        }
    }
    if (auto notes = o.find("notes"); notes != o.end()) {
        // An empty list is refused; a layer without notes leaves the key out.
        if (!notes->is_array() || notes->empty()) {
            check.fail("notes", "expected a list of semitones");
        } else {
            for (const Json& n : *notes) {
                // Read wide: 4294967298 must not wrap into the range as 2.
                const bool fits = n.is_number_unsigned()
                                      ? n.get<uint64_t>() <= 48
                                      : n.is_number_integer() && n.get<int64_t>() >= -48 &&
                                            n.get<int64_t>() <= 48;
                // A value such as 2.0 fails as well, because the parser keeps it as a
                // floating-point number and neither integer test accepts it.
                if (!fits) {
                    check.fail("notes",
                               cat(n.dump(), " is not a whole number of semitones in -48..48"));
                    // One message per list is enough. The notes already stored do no harm, as the
                    // failed recipe is dropped.
                    break;
                }
                layer.notes.push_back(n.get<int>());
            }
        }
    }
    return layer;
}

// Gives a recipe only if no check failed in it or in its layers; otherwise nullopt, with the
// reasons already in the error list.
std::optional<SoundRecipe> parseRecipe(const std::string& name, const Json& o, Checker& check) {
    check.reset();
    check.at(cat("recipe \"", name, "\""));
    if (!o.is_object()) {
        check.fail("layers", cat("the recipe is a ", o.type_name(), ", not an object"));
        return std::nullopt;
    }
    SoundRecipe recipe;
    recipe.name = name;
    check.knownKeys(o, {"duration", "peak", "loop", "layers"});
    // number() passes over a missing key in silence, so without this line the recipe would quietly
    // last the default 1 second.
    if (!o.contains("duration")) check.fail("duration", "missing (seconds)");
    check.number(o, "duration", 0.001f, kMaxDurationSeconds, recipe.duration);
    // Below full scale, so a clip never clips on its own and leaves room for others.
    check.number(o, "peak", 0.01f, 0.99f, recipe.peak);
    check.flag(o, "loop", recipe.loop);

    auto layers = o.find("layers");
    if (layers == o.end() || !layers->is_array() || layers->empty()) {
        check.fail("layers", "expected a list of one or more layers");
        return std::nullopt;
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        // Messages count layers from 1: index 0 is reported as "layer 1".
        check.at(cat("recipe \"", name, "\", layer ", i + 1));
        const Json& entry = (*layers)[i];
        if (!entry.is_object()) {
            check.fail("wave", cat("the layer is a ", entry.type_name(), ", not an object"));
            // Later layers are still checked. The failure stays noted, so the recipe with its gap
            // is dropped after the loop.
            continue;
        }
        recipe.layers.push_back(parseLayer(entry, recipe.duration, check));
    }
    if (!check.ok()) return std::nullopt;
    return recipe;
}

} // namespace

// Works in stages: nesting depth, JSON syntax, outer shape, then the recipes one by one. A fault
// in the first two, or a missing or wrong "sounds" object, returns at once with no recipes; after
// that a fault costs only its own recipe.
RecipeParseResult parseSoundRecipes(std::string_view text, std::string_view fileName) {
    RecipeParseResult result;
    // Before the parse: the checks below print values, and printing recurses per level.
    if (const std::optional<size_t> at = findNestingPast(text, kMaxJsonSettingsDepth)) {
        // The + 1 matches e.byte below, which the library counts from 1 for the first character.
        result.errors.push_back(cat(fileName, ": ", placeInText(text, *at + 1),
                                    ": nested deeper than ", kMaxJsonSettingsDepth, " levels"));
        return result;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: "
        // prefix.
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        result.errors.push_back(cat(fileName, ": ", placeInText(text, e.byte), ": ", what));
        return result;
    } catch (const Json::out_of_range& e) {
        // A number beyond a double (1e400): the library names it but gives no place.
        std::string what = e.what();
        // The first "] " closes the library's bracketed tag; if there is none, the text is kept
        // whole.
        if (auto bracket = what.find("] "); bracket != std::string::npos)
            what = what.substr(bracket + 2);
        result.errors.push_back(cat(fileName, ": ", what));
        return result;
    }
    // Writes straight into result.errors. No place is set yet, so messages about the outer object
    // name only the file and the field.
    Checker check(fileName, result.errors);
    if (!root.is_object()) {
        check.fail("sounds", "the file must be an object holding \"sounds\"");
        return result;
    }
    // An extra key beside "sounds" is reported but blocks nothing, since parseRecipe resets the
    // failure before each recipe.
    check.knownKeys(root, {"sounds"});
    auto sounds = root.find("sounds");
    if (sounds == root.end() || !sounds->is_object()) {
        check.fail("sounds", "expected an object of recipes by name");
        return result;
    }
    // ordered_json keeps keys as written, which gives the recipes their file order; a plain
    // nlohmann::json would sort them by name.
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        if (auto recipe = parseRecipe(it.key(), it.value(), check))
            result.recipes.push_back(std::move(*recipe));
    }
    return result;
}

} // namespace engine
