// The audio system's frame.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

void AudioSystem::endFrame(World& world) {
    AudioOutput& output = audioOutput();
    // Without a main camera (between scenes) the listener stays where it was.
    if (const SceneObject* camera = world.findByTag("MainCamera")) {
        output.setListener({camera->position(), camera->right()});
    }
    // Real sound does not stop for a frozen game, so voices run on unscaled time.
    output.advance(world.time().unscaledDeltaTime);
    for (AudioSource* source : output.sources()) {
        if (&source->world() == &world) source->refresh();
    }
}

} // namespace engine
