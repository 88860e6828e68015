// The frame's input step: latches what was fed since the last frame, before anything reads it.
#pragma once

#include "engine/core/System.h"

namespace engine {

class InputState;

class InputSystem : public System {
  public:
    // Latches engine::input() unless given another state (tests).
    InputSystem();
    explicit InputSystem(InputState& state) : state(&state) {}
    void beforeFrame(World&) override;

  private:
    InputState* state;
};

} // namespace engine
