// Sound recipes: the few numbers from which the synthesiser renders a clip, and their parser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One voice of a recipe, struck once or on every 'x' of its rhythm.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440;  // Hz at the start of each hit
    float sweepTo = 0;      // Hz at the end of each hit's hold; 0 keeps the pitch
    float gain = 1;         // relative to the other layers
    float attack = 0.002f;  // seconds from silence to full level
    float decay = 0.05f;    // seconds from full level down to sustain
    float sustain = 0;      // level held until the hold ends, 0..1
    float hold = -1;        // seconds a hit is held before its release; < 0: attack + decay
    float release = 0.02f;  // seconds from the held level down to silence
    float lowpass = 0;      // cutoff in Hz at the start of each hit; 0: no filter
    float lowpassTo = 0;    // cutoff at the end of each hit; 0 keeps the cutoff
    float start = 0;        // seconds into the clip of the first hit
    float step = 0;         // seconds between rhythm steps; 0: a single hit
    std::string rhythm;     // 'x' a hit, '.' a rest, one per step, repeated to the end
    std::vector<int> notes; // semitones above `frequency`, one per hit, cycled
    float vary = 0;         // random spread of each hit's pitch and level, 0..0.5
};

struct SoundRecipe {
    std::string name;   // the clip's name
    float duration = 1; // seconds
    float peak = 0.5f;  // the rendered clip's highest sample, below full scale
    bool loop = false;  // tails that run past the end wrap round to the start
    std::vector<SoundLayer> layers;
};

struct RecipeParseResult {
    std::vector<SoundRecipe> recipes; // the good ones, in file order
    std::vector<std::string> errors; // "FILE: recipe \"NAME\", layer N, field \"F\": what is wrong"
};

// A broken recipe is left out with a message; the others still load. A file that
// is not JSON at all gives one message with its line and column.
RecipeParseResult parseSoundRecipes(std::string_view text, std::string_view fileName);

} // namespace engine
