// Starting and stopping the game's audio, and registering its components.
#pragma once

#include <filesystem>

namespace engine {

struct AudioDef {
    // False when headless: no device is opened and the recording mixer keeps time.
    bool useDevice = true;
    bool isMuted = false;             // --mute
    float masterVolume = 1;           // 0..1
    int sampleRate = 44100;           // 22050 where memory is short
    std::filesystem::path recipeFile; // content/sounds.json; empty: no clips
};

// Installs the device mixer when asked for and a device opens, the recording
// mixer otherwise, and reads the recipes. True when sound is heard; a missing
// device or a broken recipe file is logged and the game goes on.
bool startAudio(const AudioDef& def);
// Closes the device (before SDL shuts down) and goes back to a silent recording mixer.
void stopAudio();

// AudioSource, for scene files and scenarios.
void registerAudioComponents();

} // namespace engine
