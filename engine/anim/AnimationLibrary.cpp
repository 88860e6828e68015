// The process-wide animation graphs.
#include "engine/anim/AnimationLibrary.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

// Built on the first call, so code that runs during static initialisation can already use it.
std::vector<AnimGraph>& graphs() {
    static std::vector<AnimGraph> loaded;
    return loaded;
}

unsigned& generation() {
    // Starts at 1, so a holder that begins at 0 sees a difference on its first comparison.
    static unsigned count = 1;
    return count;
}

} // namespace

bool loadAnimations(const std::filesystem::path& file) {
    const FileText read = readContentFile(file, kMaxContentFileBytes);
    // Dropped before the outcome is known: a missing or unreadable file must not leave the earlier
    // graphs in place. A successful read raises the count twice, here and in loadAnimationText, so
    // compare it for a difference, not for a step of one.
    clearAnimations();
    // A content folder without animations (a test's own scenes) animates nothing; a model
    // that names a graph says so itself.
    if (read.isMissing) return true;
    if (!read.text) {
        logError(cat("animation: ", file.string(), ": cannot read: ", read.problem,
                     "; no model is animated"));
        return false;
    }
    return loadAnimationText(*read.text, file.string());
}

bool loadAnimationText(std::string_view text, std::string_view fileName) {
    AnimParseResult parsed = parseAnimations(text, fileName);
    for (const std::string& error : parsed.errors)
        logError(cat("animation: ", error));
    // With errors the parsed list is empty, so this also drops the earlier graphs.
    graphs() = std::move(parsed.graphs);
    ++generation();
    return parsed.errors.empty();
}

void clearAnimations() {
    graphs().clear();
    ++generation();
}

const AnimGraph* findAnimGraph(std::string_view name) {
    for (const AnimGraph& g : graphs()) {
        // With duplicate names the first graph wins.
        if (g.name == name) return &g;
    }
    return nullptr;
}

unsigned animationGeneration() {
    return generation();
}

} // namespace engine
