// Content files through SDL_RWops, which reach into the APK on Android.
#include "engine/platform/ContentStreams.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

FileText readContentStream(const std::filesystem::path& file, size_t maxBytes) {
#ifndef __ANDROID__
    if (FileText refused = checkRegularFile(file, maxBytes); !refused.problem.empty())
        return refused;
#endif
    FileText out;
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) {
        // An APK asset that is not there has no errno; SDL's own words say so.
        out.isMissing = true;
        out.problem = SDL_GetError();
        return out;
    }
    const std::string tooLarge = cat("it is larger than ", describeBytes(maxBytes));
    const Sint64 size = SDL_RWsize(stream);
    std::string text(
        size > 0 ? static_cast<size_t>(std::min<Sint64>(size, static_cast<Sint64>(maxBytes) + 1))
                 : 0,
        '\0');
    size_t used = 0;
    // To the end, not to the size seen, as readRegularFile does: the file may grow while read.
    while (out.problem.empty()) {
        if (used == text.size()) {
            if (text.size() > maxBytes) {
                out.problem = tooLarge;
                break;
            }
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
        }
        const size_t got = SDL_RWread(stream, text.data() + used, 1, text.size() - used);
        if (got == 0) break;
        used += got;
    }
    SDL_RWclose(stream);
    if (!out.problem.empty()) return out;
    text.resize(used);
    out.text = std::move(text);
    return out;
}

void installContentStreams() {
    setContentReader(readContentStream);
}

} // namespace engine
