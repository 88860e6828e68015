// Rendering a recipe into samples: oscillators, envelopes, sweeps, low-pass, rhythms.
#pragma once

#include <vector>

namespace engine {

struct SoundRecipe;
struct AudioClip;

// Float samples in -1..1, mono, normalised so the highest equals recipe.peak.
// The same recipe and rate give the same samples on every call.
std::vector<float> renderRecipe(const SoundRecipe& recipe, int sampleRate);

// renderRecipe converted to 16-bit: the clip a source plays.
AudioClip renderClip(const SoundRecipe& recipe, int sampleRate);

} // namespace engine
