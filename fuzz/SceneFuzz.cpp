// Fuzz target: a scene file and a template file through the loader, the build and three frames.
//
// The input is the scene's text, optionally followed by a NUL byte and the text of the template
// "Fuzzed" (content/templates/Fuzzed.json), which the scene may instance. The game's own
// templates sit beside it, so a scene can instance those too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "app/EngineServices.h"
#include "app/GameComponents.h"
#include "app/ShowcaseButton.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path& contentDir() {
    static const fs::path dir = [] {
        const fs::path content = fuzz::workDir() / "content";
        const fs::path templates = content / "templates";
        fs::create_directories(templates);
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(ROBOCITY_CONTENT_DIR) / "templates")) {
            fs::create_symlink(entry.path(), templates / entry.path().filename());
        }
        fuzz::writeFile(content / "build.json", R"({"scenes": []})");
        return content;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::registerEngineComponents();
    app::registerShowcaseComponents();
    registerGameComponents();
    contentDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::asText(data, size);
    const size_t split = input.find('\0');
    const fs::path scene = contentDir() / "scenes" / "Fuzz.json";
    const fs::path fuzzedTemplate = contentDir() / "templates" / "Fuzzed.json";
    fuzz::writeFile(scene, input.substr(0, split));
    if (split == std::string_view::npos)
        fs::remove(fuzzedTemplate);
    else
        fuzz::writeFile(fuzzedTemplate, input.substr(split + 1));

    engine::World world;
    engine::SceneManager manager(world, contentDir());
    engine::setCurrentSceneManager(&manager);
    app::EngineServices::Options options;
    options.contentDir = contentDir();
    {
        app::EngineServices services(world, options);
        if (manager.loadFileNow(scene)) {
            for (int frame = 0; frame < 3; ++frame)
                world.step(1.0f / 60.0f);
        }
        // Destroy hooks may still reach the services and the scene manager: scenes go first.
        for (const engine::SceneInfo& info : std::vector<engine::SceneInfo>(world.scenes()))
            world.unloadScene(info.id);
    }
    engine::setCurrentSceneManager(nullptr);
    return 0;
}
