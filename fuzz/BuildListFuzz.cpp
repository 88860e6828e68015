// Fuzz target: the build list (content/build.json), as the scene manager reads it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path content = fuzz::workDir() / "content";
    fuzz::writeFile(content / "build.json", fuzz::asText(data, size));
    engine::World world;
    engine::SceneManager scenes(world, content);
    if (scenes.isValid()) {
        for (const engine::BuildEntry& entry : scenes.buildList())
            scenes.buildIndexOf(entry.name);
    }
    return 0;
}
