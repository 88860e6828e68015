// The process-wide audio output: current mixer, clips, listener, master volume, mute.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Spatial.h"
#include "engine/math/Vec3.h"

namespace engine {

class AudioSource;

// The pitches a voice may be given; a pitch outside them is held to the nearer one.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// How one voice is placed: flat, or at a point in the world heard from the listener.
struct VoiceDef {
    float volume = 1; // 0..1, before the master volume
    bool loop = false;
    float pitch = 1; // of a looping voice, kMinPitch..kMaxPitch
    bool isSpatial = false;
    Vec3 position; // world position, when spatial
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloff = Rolloff::Inverse;
};

class AudioOutput {
  public:
    // Silent (a recording mixer, no clips) until the app installs its own.
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    Mixer& mixer() const { return *current; }
    // Voices of the old mixer end with it.
    void setMixer(std::unique_ptr<Mixer> mixer);
    ClipLibrary& clips() { return library; }

    void setMasterVolume(float volume); // clamped to 0..1
    float masterVolume() const { return master; }
    // Muted voices still run their course, so the game behaves the same; only the gain is 0.
    void setMuted(bool muted) { isMutedFlag = muted; }
    bool isMuted() const { return isMutedFlag; }

    void setListener(const Listener& listener) { heard = listener; }
    const Listener& listener() const { return heard; }

    // Starts the clip and appends its name to recordings().sounds. An unknown
    // name is a logged error: silence, nothing recorded, and 0.
    VoiceId start(std::string_view clipName, const VoiceDef& def);
    // The first half of start(): the clip looked up (or the error logged) and
    // the start recorded, for a voice that begins later in the frame.
    const AudioClip* request(std::string_view clipName);
    // The second half: a voice for a clip already requested.
    VoiceId startRequested(const AudioClip& clip, const VoiceDef& def);
    // The gain and pan of `def` as heard now: distance, listener, master volume, mute.
    VoiceMix mixFor(const VoiceDef& def) const;

    // A short-lived voice of its own at a world position; it plays to its end
    // whatever becomes of the object that asked for it.
    VoiceId playAt(std::string_view clipName, Vec3 position, float volume = 1);
    // Takes over a voice whose owner goes away, to finish at `def`.
    void adopt(VoiceId voice, const VoiceDef& def);
    size_t freeVoiceCount() const { return freeVoices.size(); }

    // Once a frame, with unscaled seconds: clocks the mixer and re-places the free voices.
    void advance(float seconds);

    // The sources enabled now, in every world, for the audio system's frame.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return enabledSources; }

  private:
    struct FreeVoice {
        VoiceId id;
        VoiceDef def;
    };
    std::unique_ptr<Mixer> current;
    ClipLibrary library;
    Listener heard;
    float master = 1;
    bool isMutedFlag = false;
    std::vector<FreeVoice> freeVoices;
    std::vector<AudioSource*> enabledSources;
};

AudioOutput& audioOutput();
// The mixer in use now.
Mixer& currentMixer();

} // namespace engine
