// The audio system: each frame, the listener onto the main camera and voices kept in step.
#pragma once

#include "engine/core/System.h"

namespace engine {

// Add one to the world that runs the game: the audio output is process-wide,
// and a second system would clock its voices twice.
class AudioSystem : public System {
  public:
    // After destruction, so sources removed this frame are gone, and after the
    // late hooks, so the follow camera has moved.
    void endFrame(World& world) override;
};

} // namespace engine
