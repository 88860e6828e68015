// The audio output: clip names to voices, placement against the listener, and the free voices.
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"

namespace engine {

AudioOutput::AudioOutput() : current(std::make_unique<RecordingMixer>()) {
    freeVoices.reserve(64);
    enabledSources.reserve(64);
}

AudioOutput::~AudioOutput() = default;

void AudioOutput::setMixer(std::unique_ptr<Mixer> mixer) {
    freeVoices.clear();
    current = mixer ? std::move(mixer) : std::make_unique<RecordingMixer>();
}

void AudioOutput::setMasterVolume(float volume) {
    master = clamp01(volume);
}

VoiceId AudioOutput::start(std::string_view clipName, const VoiceDef& def) {
    const AudioClip* clip = request(clipName);
    return clip ? startRequested(*clip, def) : 0;
}

const AudioClip* AudioOutput::request(std::string_view clipName) {
    const AudioClip* clip = library.find(clipName);
    if (!clip) {
        logError(cat("audio: no clip named \"", clipName, "\"; nothing plays"));
        return nullptr;
    }
    // Recorded even when muted or every channel is busy: the game did ask for it.
    recordings().sounds.emplace_back(clipName);
    return clip;
}

VoiceId AudioOutput::startRequested(const AudioClip& clip, const VoiceDef& def) {
    return current->start(clip, def.loop, mixFor(def));
}

VoiceMix AudioOutput::mixFor(const VoiceDef& def) const {
    VoiceMix mix;
    mix.gain = isMutedFlag ? 0.0f : clamp01(def.volume) * master;
    mix.pitch = std::isfinite(def.pitch) ? std::clamp(def.pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (def.isSpatial) {
        mix.gain *= distanceGain(distance(def.position, heard.position), def.minDistance,
                                 def.maxDistance, def.rolloff);
        mix.pan = panFor(heard, def.position);
    }
    return mix;
}

VoiceId AudioOutput::playAt(std::string_view clipName, Vec3 position, float volume) {
    // Far enough to carry across a city block from the follow camera, which sits
    // tens of units behind the player.
    VoiceDef def;
    def.volume = volume;
    def.isSpatial = true;
    def.position = position;
    def.minDistance = 15;
    def.maxDistance = 400;
    const VoiceId voice = start(clipName, def);
    adopt(voice, def);
    return voice;
}

void AudioOutput::adopt(VoiceId voice, const VoiceDef& def) {
    if (voice != 0 && current->isPlaying(voice)) freeVoices.push_back({voice, def});
}

void AudioOutput::advance(float seconds) {
    current->advance(seconds);
    std::erase_if(freeVoices, [this](const FreeVoice& v) { return !current->isPlaying(v.id); });
    // The listener moves even when the sound does not.
    for (const FreeVoice& v : freeVoices)
        current->setMix(v.id, mixFor(v.def));
}

void AudioOutput::addSource(AudioSource& source) {
    if (std::find(enabledSources.begin(), enabledSources.end(), &source) == enabledSources.end()) {
        enabledSources.push_back(&source);
    }
}

void AudioOutput::removeSource(AudioSource& source) {
    std::erase(enabledSources, &source);
}

AudioOutput& audioOutput() {
    static AudioOutput output;
    return output;
}

Mixer& currentMixer() {
    return audioOutput().mixer();
}

} // namespace engine
