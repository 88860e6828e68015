// Footsteps: starting and stopping the walking forms' footstep loop.
#include "game/control/detail/Footsteps.h"

#include "engine/audio/AudioSource.h"

namespace controldetail {

void startFootsteps(engine::AudioSource& audio, const engine::Asset<engine::AudioClip>& clip) {
    audio.clip = clip;
    audio.loop = true;
    audio.play();
    audio.volume = kFootstepVolume;
}

void stopFootsteps(engine::AudioSource& audio) {
    audio.clip = {};
    audio.stop();
}

} // namespace controldetail
