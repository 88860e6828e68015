// Application-wide state the game reads: which platform it runs on, and the
// recordings of what it asked of the outside world (for scenarios and tests).
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class PlatformKind { Desktop, Android };

PlatformKind currentPlatform();
void setCurrentPlatform(PlatformKind platform);

// Each service appends what the game asked of it, in order. Headless, this is
// all that happens; on desktop the service also does the thing.
struct Recordings {
    std::vector<std::string> analytics; // event names
    std::vector<std::string> ads;       // "ShowBanner 0", "Initialize true", ...
    std::vector<std::string> urls;      // addresses handed to the system to open
    std::vector<std::string> sounds;    // clip names started
    bool quitRequested = false;
};

Recordings& recordings();
// Forgets everything recorded (a fresh application state).
void clearRecordings();

// Asks the application to quit at the end of the frame.
void requestQuit();

} // namespace engine
