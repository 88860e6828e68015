// The content folder: the one named, or the two places beside the program.
#include "engine/platform/ContentFolder.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

ContentFolderSearch findContentFolder(const std::filesystem::path& named,
                                      const std::filesystem::path& programDir) {
    ContentFolderSearch out;
    std::error_code error;
    if (!named.empty()) {
        // Checked at the start, since every scene, sound and material comes from it and a mistyped
        // --content would otherwise pass unnoticed until a load.
        const std::filesystem::file_status status = std::filesystem::status(named, error);
        if (std::filesystem::is_directory(status)) {
            out.folder = named;
        } else {
            out.problem =
                cat("the content folder ", named.string(),
                    !std::filesystem::exists(status) ? " does not exist" : " is not a folder",
                    " (--content DIR names it)");
        }
        return out;
    }
    const std::filesystem::path tried[] = {programDir / "content",
                                           programDir / ".." / "share" / "robocity"};
    for (const std::filesystem::path& folder : tried) {
        if (!programDir.empty() && std::filesystem::is_regular_file(folder / "build.json", error)) {
            out.folder = folder.lexically_normal();
            return out;
        }
    }
    out.problem = programDir.empty()
                      ? std::string("no content folder: the program's own folder is unknown "
                                    "(--content DIR names one)")
                      : cat("no content folder with a build.json in ", tried[0].string(), " or ",
                            tried[1].lexically_normal().string(), " (--content DIR names one)");
    return out;
}

std::filesystem::path programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

} // namespace engine
