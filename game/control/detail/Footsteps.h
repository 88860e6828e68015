// Footsteps: the footstep loop the walking forms start on a drag and stop on a release.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
}

namespace controldetail {

// The walking forms' loop is quiet: it plays under the music at a tenth of full volume.
constexpr float kFootstepVolume = 0.1f;

void startFootsteps(engine::AudioSource& audio, const engine::Asset<engine::AudioClip>& clip);
void stopFootsteps(engine::AudioSource& audio);

} // namespace controldetail
