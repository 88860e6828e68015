// The mixer without a device: it clocks each voice through its clip's length and plays nothing.
#pragma once

#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

// Headless runs and machines without sound use it, so game code that waits for a
// clip to end behaves the same everywhere.
class RecordingMixer : public Mixer {
  public:
    VoiceId start(const AudioClip& clip, bool loop, VoiceMix mix) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setMix(VoiceId voice, VoiceMix mix) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    void advance(float seconds) override;
    bool hasDevice() const override { return false; }

    // What a voice would sound like now; nullptr once it has ended.
    struct Voice {
        VoiceId id;
        float lengthSeconds;
        float playedSeconds;
        bool loop;
        bool paused;
        VoiceMix mix;
        VoiceMix startMix; // what it sounded like from its first sample
    };
    const Voice* find(VoiceId voice) const;
    const std::vector<Voice>& playing() const { return voices; } // in the order they started

  private:
    Voice* findVoice(VoiceId voice);
    std::vector<Voice> voices;
};

} // namespace engine
