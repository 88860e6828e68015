// Input: keys, mouse, touch, gamepad and the back key, in the engine's own terms.
//
// The platform layer (or a scenario) feeds events at any time; InputSystem latches
// them at the start of each frame, so every query answers for the whole frame and
// each edge ("went down", "released") holds for exactly one frame. Nothing here
// allocates per frame once the event queues have grown to their working size.
#pragma once

// Names of keys, buttons and axes
#include "engine/input/Keys.h"

// Pointers and named axes
#include "engine/input/AxisBinding.h"
#include "engine/input/PointerEvent.h"

// The state (engine::input()) and its frame step
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
