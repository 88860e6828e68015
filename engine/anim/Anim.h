// Animation: controllers with parameters, graphs of layered states and keyframed clips read
// from content/animations.json, and their playback, which writes the local poses of the named
// parts below each Animator; the renderer draws the parts where they are.
//
// Cost and limits: parameters are a short list scanned by interned id (a controller has a
// handful). Each frame an Animator with a graph samples every track of the clips its layers
// play (at most two states a layer while one crosses over), blends them and writes its bound
// parts; nothing is allocated once a model has played its first frame.
#pragma once

// Components
#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"

// Graphs: the asset format, the loaded content, the playback
#include "engine/anim/AnimationAsset.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationPlayer.h"

// Scenario support
#include "engine/anim/ParamCheck.h"

namespace engine {

// Animator and ClipAnimation, for scene files and scenarios.
void registerAnimComponents();

} // namespace engine
