// cityshot: loads one scene file, reports every logged error, and saves screenshots from
// viewpoints.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EngineServices.h"
#include "engine/core/Decimal.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace {

// Command-line arguments become a list of these shots, and that list decides how the program runs.
// With at least one shot it opens a window and renderer, loads the scene, and lets a per-frame
// callback place the camera, wait out the warm-up and request each picture in turn. With none it
// loads the scene and steps the world without a window. Either way a log sink counts error lines
// from before the load onwards, and the exit status is 0 for no errors, 1 for logged errors or a
// refused scene, and 2 for bad arguments or no window.
struct Shot {
    std::filesystem::path file;
    bool keepsSceneCamera = true; // "scene": the camera where the scene file put it
    engine::Vec3 eye;
    engine::Vec3 target;
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: cityshot --content DIR --scene FILE [--frames N]\n"
                 "                [--shadows off|blob|full]\n"
                 "                [--shot PNG scene | --shot PNG EX EY EZ TX TY TZ]...\n"
                 "Without --shot it only loads the scene (no window) and reports errors.\n");
}

// A coordinate of --shot, the same in every locale; false, with a message naming it, when the
// text is no decimal number.
bool readFloat(const char* text, float& out) {
    const std::optional<float> value = engine::parseDecimalFloat(text);
    if (!value) {
        std::fprintf(stderr, "cityshot: --shot expects decimal coordinates, found \"%s\"\n", text);
        return false;
    }
    out = *value;
    return true;
}

// The warm-up frames of --frames: a whole number from 0 to 100000.
bool readFrames(const char* text, int& out) {
    const std::string_view view = text;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    // The whole text must be consumed, so "30x" is refused although 30 parses. `out` may already
    // hold a refused number such as 200000, so the caller must not use it after false.
    if (error == std::errc() && end == view.data() + view.size() && out >= 0 && out <= 100000)
        return true;
    std::fprintf(
        stderr, "cityshot: --frames expects a whole number from 0 to 100000, found \"%s\"\n", text);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    std::filesystem::path sceneFile;
    std::vector<Shot> shots;
    int warmFrames = 30;
    engine::ShadowQuality shadows = engine::ShadowQuality::Full;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that comes last without its value fails the bounds test, falls through to the
        // final else and ends in the usage text.
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--scene" && i + 1 < argc) {
            sceneFile = argv[++i];
        } else if (arg == "--shadows" && i + 1 < argc) {
            const auto quality = engine::findShadowQuality(argv[++i]);
            if (!quality) {
                printUsage();
                return 2;
            }
            shadows = *quality;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!readFrames(argv[++i], warmFrames)) return 2;
        } else if (arg == "--shot" && i + 2 < argc) {
            Shot shot;
            shot.file = argv[++i];
            // The `i + 2 < argc` test above was made before the file name was taken, so one more
            // argument is sure to exist here.
            if (std::string_view(argv[i + 1]) == "scene") {
                ++i;
            } else {
                float v[6];
                // `i` stands on the file name and six numbers must follow. With the name at 5, the
                // last coordinate is argv[11], so argc must be at least 12.
                if (i + 6 >= argc) {
                    printUsage();
                    return 2;
                }
                for (float& f : v) {
                    if (!readFloat(argv[++i], f)) return 2;
                }
                shot.keepsSceneCamera = false;
                shot.eye = {v[0], v[1], v[2]};
                shot.target = {v[3], v[4], v[5]};
            }
            shots.push_back(shot);
        } else {
            printUsage();
            return 2;
        }
    }
    if (sceneFile.empty()) {
        printUsage();
        return 2;
    }

    int errorCount = 0;
    // Added before components are registered and the scene is loaded, so errors from those steps
    // count too.
    const int sink = engine::addLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            ++errorCount;
            // A string_view need not end in a null character, so its length is passed along with
            // the pointer.
            std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
        }
    });

    app::registerEngineComponents();
    engine::World world;
    engine::SceneManager scenes(world, content);
    engine::setCurrentSceneManager(&scenes);
    app::EngineServices::Options options;
    options.contentDir = content;
    app::EngineServices services(world, options);

    // A window, when one is wanted, must exist before the renderer and the scene's first frame.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    if (!shots.empty()) {
        if (!engine::isDisplayAvailable()) {
            std::fprintf(stderr, "cityshot: no display for screenshots (set DISPLAY)\n");
            return 2;
        }
        engine::WindowDef def;
        def.title = "cityshot";
        window = engine::Window::open(def);
        if (!window) return 2;
        engine::RendererDef rdef;
        rdef.materialsFile = content / "materials.json";
        rdef.fontFile = content / "fonts" / "DejaVuSans.ttf";
        rdef.boldFontFile = content / "fonts" / "DejaVuSans-Bold.ttf";
        rdef.shadows = shadows;
        // The size is asked for at each call instead of being stored once, so a changed window
        // size is picked up.
        rdef.pixelSize = [&] {
            return engine::PixelSize{window->pixelSize().width, window->pixelSize().height};
        };
        rdef.present = [&] { window->swap(); };
        renderer = std::make_unique<engine::Renderer>(rdef);
    }

    if (!scenes.loadFileNow(sceneFile)) {
        std::fprintf(stderr, "cityshot: %s was refused\n", sceneFile.string().c_str());
        return 1;
    }
    std::printf("%s: %zu objects\n", sceneFile.string().c_str(), world.objectCount());

    if (renderer) {
        world.addSystem(*renderer);
        // May be null when the scene has no such object; the callback then skips the camera move.
        engine::SceneObject* camera = world.findByTag("MainCamera", true);
        int frame = 0;
        size_t next = 0;
        engine::LoopDef loop;
        // A fixed step makes the warm-up a set amount of game time: 30 frames are half a second,
        // however fast the machine draws.
        loop.fixedFrameSeconds = 1.0f / 60.0f;
        loop.beforeEachFrame = [&](engine::World&) {
            // Each shot gets its own warm-up, so the physics settles and particles fill in.
            if (next >= shots.size()) return false;
            if (frame == 0 && camera && !shots[next].keepsSceneCamera) {
                camera->setPosition(shots[next].eye);
                camera->lookAt(shots[next].target);
            }
            // With 30 warm-up frames, call 0 places the camera, call 30 requests the picture and
            // call 31 moves on to the next shot. With --frames 0, placing and requesting fall in
            // the same call.
            if (frame == warmFrames) renderer->requestScreenshot(shots[next].file);
            // One call later, so that the frame between the two calls can be drawn with the
            // request pending.
            if (frame == warmFrames + 1) {
                std::printf("saved %s\n", shots[next].file.string().c_str());
                ++next;
                frame = 0;
                return next < shots.size();
            }
            ++frame;
            return true;
        };
        engine::runWindowed(world, *window, loop);
        // The world outlives the renderer, so it must let go of it before the renderer is
        // destroyed.
        world.removeSystem(*renderer);
    } else {
        // Stepping without a window brings out errors that objects log only once they run;
        // --frames 0 checks the load alone.
        for (int i = 0; i < warmFrames; ++i)
            world.step(1.0f / 60.0f);
    }
    // The global pointer is cleared while `scenes` still exists, so it does not dangle once main's
    // locals are destroyed.
    engine::setCurrentSceneManager(nullptr);
    engine::removeLogSink(sink);
    std::printf("%d errors logged\n", errorCount);
    return errorCount == 0 ? 0 : 1;
}
