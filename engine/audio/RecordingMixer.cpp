// The recording mixer's voice clock.
#include "engine/audio/RecordingMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

// Keeps voices as plain records and clocks them by the seconds given to advance(), with no device.
// A voice that stops or ends is removed from the list, so isPlaying() only asks whether the id is
// still there, and calls with an old id do nothing.
VoiceId RecordingMixer::start(const AudioClip& clip, bool loop, VoiceMix mix) {
    voices.push_back({newVoiceId(), clip.lengthSeconds(), 0.0f, loop, false, mix, mix});
    return voices.back().id;
}

void RecordingMixer::stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void RecordingMixer::setPaused(VoiceId voice, bool paused) {
    if (Voice* v = findVoice(voice)) v->paused = paused;
}

void RecordingMixer::setMix(VoiceId voice, VoiceMix mix) {
    if (Voice* v = findVoice(voice)) v->mix = mix;
}

void RecordingMixer::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = findVoice(voice)) v->loop = loop;
}

bool RecordingMixer::isPlaying(VoiceId voice) const {
    return find(voice) != nullptr;
}

void RecordingMixer::advance(float seconds) {
    for (Voice& v : voices) {
        if (v.paused) continue;
        // An empty clip would loop forever in no time; it just ends.
        if (v.loop && v.lengthSeconds > 0)
            v.playedSeconds = std::fmod(v.playedSeconds + seconds * v.mix.pitch, v.lengthSeconds);
        else
            v.playedSeconds += seconds;
    }
    // Because loops wrap, one whose looping is switched off still plays out the rest of its pass.
    std::erase_if(voices, [](const Voice& v) {
        return !v.paused && (!v.loop || v.lengthSeconds <= 0) && v.playedSeconds >= v.lengthSeconds;
    });
}

const RecordingMixer::Voice* RecordingMixer::find(VoiceId voice) const {
    auto it = std::find_if(voices.begin(), voices.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    return it == voices.end() ? nullptr : &*it;
}

RecordingMixer::Voice* RecordingMixer::findVoice(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

} // namespace engine
