// AudioSource: a component that plays clips on its object, flat or placed in the world.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace engine {

template <typename T> class TypeBuilder;

class AudioSource : public Component {
  public:
    Asset<AudioClip> clip; // what play() plays; may be unset
    bool loop = false;     // may change while playing
    float volume = 1;      // 0..1; may change while playing
    float pitch = 1;       // of a looping clip, kMinPitch..kMaxPitch; may change while playing
    // True from play() until stop(), pause() or the end of a non-looping clip
    // (noticed at the end of the frame it happens in). Writing it starts or stops the source.
    bool isPlaying = false;
    bool playOnEnable = false; // plays `clip` each time the source is enabled
    bool spatial =
        false; // false: heard flat (music, clicks); true: at the object, with fall-off and pan
    float minDistance = 1;      // full volume up to here, in world units
    float maxDistance = 500;    // silent from here on
    bool linearRolloff = false; // an even fade from min to max instead of the inverse curve

    AudioSource() = default;
    // A copy (a spawned template) takes the settings, never the voices.
    AudioSource(const AudioSource& other);

    // Starts `clip` from its beginning, or resumes it after pause(). The voice
    // itself begins at the end of the frame, so fields set just after play()
    // (volume, loop, position) apply from its first sample.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    void pause();
    bool isPaused() const { return paused; }
    // Plays a clip over whatever the source plays, without stopping it; nothing
    // when `shot` is unset. Left to finish if the source goes away.
    void playOnce(const Asset<AudioClip>& shot, float volumeScale = 1);
    // A clip at a world position on its own voice, heard from the main camera.
    static void playAt(const Asset<AudioClip>& shot, Vec3 position, float volume = 1);

    // The audio system's once-a-frame catch-up: field writes, the object's
    // position, the end of the clip.
    void refresh();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<AudioSource>& b);

  private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    void playOnceNamed(std::string clipName); // the "playOnce" operation of bindings and scenarios
    VoiceDef voiceDef(float volumeScale) const;

    void startPendingVoice();

    VoiceId voice = 0;
    std::string voiceClip;     // what `voice` plays (or will), to tell a resume from a new clip
    bool startPending = false; // play() was called; the voice starts at the end of the frame
    bool paused = false;
    bool reportedPlaying =
        false; // isPlaying as this source last set it: a difference is a write from outside
    bool voiceLoops = false;
    std::vector<OneShot> oneShots;
};

} // namespace engine
