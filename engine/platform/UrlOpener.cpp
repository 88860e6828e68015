// SDL_OpenURL behind a plain signature, so the kits need no SDL header.
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

namespace engine {

std::string openUrlThroughSdl(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
}

} // namespace engine
