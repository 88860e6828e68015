// Fuzz target: the sound recipes of content/sounds.json.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/audio/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::parseSoundRecipes(fuzz::asText(data, size), "sounds.json");
    return 0;
}
