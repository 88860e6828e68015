// Animation state: controllers with parameters and states, and clip players. They hold
// state only; the renderer poses the procedural models from it each frame.
//
// Cost and limits: parameters are a short list scanned by interned id (a controller has a
// handful); nothing runs per frame here.
#pragma once

// Components
#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"

// Scenario support
#include "engine/anim/ParamCheck.h"

namespace engine {

// Animator and ClipAnimation, for scene files and scenarios.
void registerAnimComponents();

} // namespace engine
