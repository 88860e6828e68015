// AudioSource: its voice, its one-shots, and keeping them in step with its fields and object.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Turns the component's fields into voices on the current mixer. play() only records a request;
// the voice itself starts in refresh(), which the audio system calls at the end of the frame, or
// earlier when pause() needs one to hold. isPlaying and reportedPlaying are set together here, so
// a difference between them means other code wrote the field. onEnable() puts the source on the
// audio output's list, and onDisable() takes it off and hands over its unfinished one-shots.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume(other.volume),
      pitch(other.pitch), playOnEnable(other.playOnEnable), spatial(other.spatial),
      minDistance(other.minDistance), maxDistance(other.maxDistance),
      linearRolloff(other.linearRolloff) {}

// Built afresh from the fields on each call, which is how a field write or a moved object reaches
// a sounding voice through refresh(). The scale multiplies: volume 0.5 with a scale of 0.5 gives
// 0.25.
VoiceDef AudioSource::voiceDef(float volumeScale) const {
    VoiceDef def;
    def.volume = volume * volumeScale;
    def.loop = loop;
    def.pitch = pitch;
    def.isSpatial = spatial;
    def.position = object().position();
    def.minDistance = minDistance;
    def.maxDistance = maxDistance;
    def.rolloff = linearRolloff ? Rolloff::Linear : Rolloff::Inverse;
    return def;
}

void AudioSource::play() {
    Mixer& mixer = currentMixer();
    // Resumes only if the paused voice still exists and plays the same clip. If `clip` was changed
    // during the pause, the old voice is stopped below and the new clip starts from its beginning.
    if (paused && voice != 0 && voiceClip == clip.name && mixer.isPlaying(voice)) {
        mixer.setPaused(voice, false);
        paused = false;
        isPlaying = reportedPlaying = true;
        return;
    }
    if (voice != 0) mixer.stop(voice);
    voice = 0;
    paused = false;
    startPending = false;
    isPlaying = reportedPlaying = false;
    if (!clip.isSet()) return;
    // Nothing would keep an inactive source's voice in step with it.
    if (!isActiveAndEnabled()) {
        logInfo(cat("audio: ", object().path(), " is inactive and plays nothing"));
        return;
    }
    // Looked up and recorded now, so recordings keep the order of the calls.
    if (!audioOutput().request(clip.name)) return;
    voiceClip = clip.name;
    startPending = true;
    isPlaying = reportedPlaying = true;
}

void AudioSource::startPendingVoice() {
    startPending = false;
    // The recipes may have been replaced since play(); then there is nothing to start.
    const AudioClip* playing = audioOutput().clips().find(voiceClip);
    voice = playing ? audioOutput().startRequested(*playing, voiceDef(1)) : 0;
    voiceLoops = loop;
    // No voice came of the request, so the source must not go on reporting that it plays.
    if (voice == 0) isPlaying = reportedPlaying = false;
}

void AudioSource::stop() {
    Mixer& mixer = currentMixer();
    if (voice != 0) mixer.stop(voice);
    for (const OneShot& shot : oneShots)
        mixer.stop(shot.voice);
    oneShots.clear();
    voice = 0;
    paused = false;
    startPending = false;
    isPlaying = reportedPlaying = false;
}

void AudioSource::pause() {
    // For play() and pause() in the same frame: without a voice to hold, the pause would be lost
    // and the clip would start at the end of the frame.
    if (startPending) startPendingVoice();
    if (voice == 0 || paused) return;
    currentMixer().setPaused(voice, true);
    paused = true;
    isPlaying = reportedPlaying = false;
}

void AudioSource::playOnce(const Asset<AudioClip>& shot, float volumeScale) {
    if (!shot.isSet()) return;
    if (!isActiveAndEnabled()) {
        logInfo(cat("audio: ", object().path(), " is inactive and plays nothing"));
        return;
    }
    VoiceDef def = voiceDef(volumeScale);
    // The source's own loop setting is for its clip; a looping one-shot would not end by itself.
    def.loop = false;
    if (const VoiceId id = audioOutput().start(shot.name, def))
        oneShots.push_back({id, volumeScale});
}

void AudioSource::playOnceNamed(std::string clipName) {
    playOnce(Asset<AudioClip>{std::move(clipName)});
}

void AudioSource::playAt(const Asset<AudioClip>& shot, Vec3 position, float shotVolume) {
    if (shot.isSet()) audioOutput().playAt(shot.name, position, shotVolume);
}

void AudioSource::refresh() {
    // Comes before the pending start, so a source switched on by writing the field gets its voice
    // in this same frame, and one switched off before its voice began never sounds.
    if (isPlaying != reportedPlaying) {
        if (isPlaying)
            play();
        else
            stop();
    }
    if (startPending) startPendingVoice();
    Mixer& mixer = currentMixer();
    if (voice != 0 && !mixer.isPlaying(voice)) {
        voice = 0;
        paused = false;
        isPlaying = reportedPlaying = false;
    }
    if (voice != 0) {
        // voiceLoops holds what the mixer was last told, so setLoop() is called only on a change.
        if (loop != voiceLoops) {
            mixer.setLoop(voice, loop);
            voiceLoops = loop;
        }
        mixer.setMix(voice, audioOutput().mixFor(voiceDef(1)));
    }
    std::erase_if(oneShots, [&](const OneShot& shot) { return !mixer.isPlaying(shot.voice); });
    // Each shot keeps its own scale, so a change of the source's volume reaches it in proportion.
    for (const OneShot& shot : oneShots)
        mixer.setMix(shot.voice, audioOutput().mixFor(voiceDef(shot.volumeScale)));
}

void AudioSource::onEnable() {
    audioOutput().addSource(*this);
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    audioOutput().removeSource(*this);
    if (voice != 0) currentMixer().stop(voice);
    voice = 0;
    paused = false;
    startPending = false;
    isPlaying = reportedPlaying = false;
    // A button's click must not be cut off by the scene switch the button asked for.
    for (const OneShot& shot : oneShots) {
        VoiceDef def = voiceDef(shot.volumeScale);
        def.loop = false;
        // The output gets the shot's settings as they are now, because this source no longer
        // updates it.
        audioOutput().adopt(shot.voice, def);
    }
    // Forgotten, not stopped: a later stop() on this source leaves the adopted shots alone.
    oneShots.clear();
}

void AudioSource::describe(TypeBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .privateField("isPlaying", &AudioSource::isPlaying)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("linearRolloff", &AudioSource::linearRolloff)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("playOnce", &AudioSource::playOnceNamed);
}

} // namespace engine
