// The mixer that is heard: SDL2_mixer channels on the machine's audio device.
#pragma once

#include <memory>

#include "engine/audio/Mixer.h"

namespace engine {

struct DeviceMixerDef {
    int sampleRate = 44100;
    int channelCount = 32;    // voices at once; one more is refused, not queued
    int bufferSamples = 1024; // smaller is quicker to respond, larger safer from drop-outs
};

class DeviceMixer : public Mixer {
  public:
    // nullptr, with the reason logged, when there is no audio device to open.
    static std::unique_ptr<DeviceMixer> open(const DeviceMixerDef& def = {});
    ~DeviceMixer() override;
    DeviceMixer(const DeviceMixer&) = delete;
    DeviceMixer& operator=(const DeviceMixer&) = delete;

    VoiceId start(const AudioClip& clip, bool loop, VoiceMix mix) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setMix(VoiceId voice, VoiceMix mix) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    void advance(float seconds) override;
    bool hasDevice() const override { return true; }

  private:
    struct State;
    explicit DeviceMixer(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

// The app went to the background (suspend) or came back (resume): every voice playing on the
// device pauses, and only those resume, so a voice the game paused itself stays paused. Nothing
// happens while no device is open.
void suspendAudioDevice();
void resumeAudioDevice();

} // namespace engine
