// Audio start-up: which mixer, which clips, what volume.
#include "engine/audio/AudioSetup.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DeviceMixer.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

bool startAudio(const AudioDef& def) {
    AudioOutput& output = audioOutput();
    output.setMasterVolume(def.masterVolume);
    output.setMuted(def.isMuted);
    output.clips().setSampleRate(def.sampleRate);
    if (!def.recipeFile.empty()) output.clips().loadFile(def.recipeFile);

    std::unique_ptr<Mixer> mixer;
    if (def.useDevice) {
        DeviceMixerDef deviceDef;
        deviceDef.sampleRate = def.sampleRate;
        mixer = DeviceMixer::open(deviceDef);
    }
    const bool heard = mixer != nullptr;
    output.setMixer(heard ? std::move(mixer) : std::make_unique<RecordingMixer>());
    return heard;
}

void stopAudio() {
    audioOutput().setMixer(std::make_unique<RecordingMixer>());
}

void registerAudioComponents() {
    registry().add<AudioSource>("AudioSource", &AudioSource::describe);
}

} // namespace engine
