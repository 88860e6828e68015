// Voice ids shared by every mixer.
#include "engine/audio/Mixer.h"

namespace engine {

// Voices start and end on the main loop only, so a plain counter is enough.
VoiceId Mixer::newVoiceId() {
    static VoiceId last = 0;
    return ++last;
}

} // namespace engine
