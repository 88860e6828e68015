// Latching the input state once per frame.
#include "engine/input/InputSystem.h"

#include "engine/input/InputState.h"

namespace engine {

InputSystem::InputSystem() : state(&input()) {}

void InputSystem::beforeFrame(World&) {
    state->latch();
}

} // namespace engine
