// Application-wide state.
#include "engine/core/Application.h"

namespace engine {
namespace {
// Keeps the application's state in process-wide objects behind free functions, without locks.
PlatformKind platformKind = PlatformKind::Desktop;
}

PlatformKind currentPlatform() {
    return platformKind;
}
void setCurrentPlatform(PlatformKind platform) {
    platformKind = platform;
}

Recordings& recordings() {
    static Recordings r;
    return r;
}

void clearRecordings() {
    // Assigns in place, so references from recordings() stay valid; a quit request is forgotten
    // too.
    recordings() = Recordings{};
}

void requestQuit() {
    recordings().quitRequested = true;
}

} // namespace engine
