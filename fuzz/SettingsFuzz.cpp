// Fuzz target: the player's settings file, as parseSettings reads it at every start.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::parseSettings(fuzz::asText(data, size), "settings.json");
    return 0;
}
