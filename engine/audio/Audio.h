// The audio module: clips synthesised from recipes, sources on scene objects, and the mixer.
//
// Cost and limits: a clip is rendered once, on its first play, and kept (the
// music loop is the largest, under a megabyte at 44.1 kHz); clips are mono and
// panned per voice. The device mixer has a fixed number of channels and drops a
// sound when every one is busy. Voices follow the listener and their objects
// once a frame, at the end of the frame.
#pragma once

// Starting up: mixer choice, recipes, master volume, mute; registering components
#include "engine/audio/AudioSetup.h"

// Clips and their recipes
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"

// Playing: the component, the frame, the process-wide output
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

// Mixers and positional sound
#include "engine/audio/DeviceMixer.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/audio/Spatial.h"
