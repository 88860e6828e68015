// The mixer interface: voices that play clips at a gain and a pan, on a device or only on paper.
#pragma once

#include <cstdint>

namespace engine {

struct AudioClip;

// Names one playing clip; 0 is no voice. Ids are never reused, so an old id
// simply reads as not playing.
using VoiceId = uint32_t;

struct VoiceMix {
    float gain = 1; // 0..1, master volume and distance included
    float pan = 0;  // -1 left .. 1 right
    // How fast a looping voice runs through its clip: 2 is an octave up, 0.5 one down. A
    // one-shot plays at its own pitch whatever this says.
    float pitch = 1;
};

class Mixer {
  public:
    virtual ~Mixer() = default;

    // The clip must outlive the voice (the clip library keeps clips for good).
    // 0 when the voice cannot start (every channel busy).
    virtual VoiceId start(const AudioClip& clip, bool loop, VoiceMix mix) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setMix(VoiceId voice, VoiceMix mix) = 0;
    // Switching looping off lets the clip end at its next pass through the end.
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // Started and neither stopped nor ended; a paused voice is still playing.
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Once a frame with the frame's unscaled seconds: sound goes on while the game is frozen.
    virtual void advance(float seconds) = 0;
    // Whether anything is heard: false for the recording mixer.
    virtual bool hasDevice() const = 0;

  protected:
    // Unique across every mixer of the process, so an id kept from before the
    // mixer was replaced cannot name a voice of the new one.
    static VoiceId newVoiceId();
};

} // namespace engine
