// The clip library: recipes kept as text-sized data, samples made only for clips the game plays.
#include "engine/audio/ClipLibrary.h"

#include <atomic>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {
// Holds recipes in a list and renders a clip when find() first asks for it. loadFile() passes the
// file's text to loadText(), which parses it and refills the list through addRecipe(). Each
// rendered clip takes the next serial from this process-wide counter; the device mixer keeps its
// converted audio by serial, so a clip rendered again is converted again.
std::atomic<uint64_t> nextSerial{1};
}

ClipLibrary::ClipLibrary() = default;
ClipLibrary::~ClipLibrary() = default;

bool ClipLibrary::loadFile(const std::filesystem::path& file) {
    const FileText read = readContentFile(file, kMaxContentFileBytes);
    if (!read.text) {
        logError(cat("audio: cannot read ", file.string(), " (", read.problem,
                     "); every clip will be silent"));
        entries.clear();
        return false;
    }
    return loadText(*read.text, file.string());
}

bool ClipLibrary::loadText(std::string_view text, std::string_view fileName) {
    RecipeParseResult parsed = parseSoundRecipes(text, fileName);
    for (const std::string& error : parsed.errors)
        logError(cat("audio: ", error));
    // Destroys the rendered clips as well, so pointers from earlier find() calls end here.
    entries.clear();
    for (SoundRecipe& recipe : parsed.recipes)
        addRecipe(std::move(recipe));
    return parsed.errors.empty();
}

void ClipLibrary::addRecipe(SoundRecipe recipe) {
    for (Entry& e : entries) {
        if (e.recipe.name == recipe.name) {
            e.recipe = std::move(recipe);
            // Makes the next find() render the new recipe. The entry keeps its place in names().
            e.clip.reset();
            return;
        }
    }
    entries.push_back({std::move(recipe), nullptr});
}

void ClipLibrary::setSampleRate(int samplesPerSecond) {
    rate = samplesPerSecond;
}

const AudioClip* ClipLibrary::find(std::string_view name) {
    for (Entry& e : entries) {
        if (e.recipe.name != name) continue;
        if (!e.clip) {
            // Held by pointer, so the clip's address stays the same when the list grows and moves
            // its entries.
            e.clip = std::make_unique<AudioClip>(renderClip(e.recipe, rate));
            e.clip->serial = nextSerial++;
        }
        return e.clip.get();
    }
    return nullptr;
}

bool ClipLibrary::contains(std::string_view name) const {
    for (const Entry& e : entries) {
        if (e.recipe.name == name) return true;
    }
    return false;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> list;
    for (const Entry& e : entries)
        list.push_back(e.recipe.name);
    return list;
}

} // namespace engine
