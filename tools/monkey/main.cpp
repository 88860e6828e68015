// monkey: plays every scene of the build list headless with random input and fails on an error
// line or on memory that keeps growing (crashes and sanitizer reports end the process itself).
//
// Input, each frame, from one seeded generator (the same seed plays the same game): a finger
// goes down on something that takes the pointer (found by probing random points) and swings
// about for a while before it lets go; keys go down and come up again, the form keys 1-7 and
// F more often than the others; the gamepad's sticks swing; now and then the back key. The
// scenes are loaded in build order, an equal share of the frames each; a scene change the game
// makes meanwhile is followed.
//
// Memory: the heap in use is read every 1,000 frames. In each scene (counted afresh when the
// scene changes) the samples after its first 2,000 frames may not rise more than 16 MB above
// the lowest one of them.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/EngineServices.h"
#include "app/GameComponents.h"
#include "app/ShowcaseButton.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/platform/UserFolders.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 720;
constexpr int kSampleFrames = 1000;
constexpr int kWarmFrames = 2000;
constexpr size_t kGrowthLimitBytes = 16u << 20;
constexpr int kShownErrors = 5;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC ships no header for it): its allocator bypasses malloc.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // the arenas' blocks in use and the mapped big ones
#endif
}

struct Options {
    long frames = 10000;
    uint64_t seed = 1;
    fs::path content = ROBOCITY_CONTENT_DIR;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        char* end = nullptr;
        if (name == "--frames") {
            options.frames = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0' || options.frames <= 0) return false;
        } else if (name == "--seed") {
            options.seed = std::strtoull(argv[i + 1], &end, 10);
            if (*end != '\0') return false;
        } else if (name == "--content") {
            options.content = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// The random player: what it holds down, and for how many more frames.
class Monkey {
  public:
    explicit Monkey(uint64_t seed) : random(seed) {}

    void play(engine::World& world, engine::UiSystem* ui) {
        engine::InputState& input = engine::input();
        if (fingerFrames > 0) {
            finger.x = std::clamp(finger.x + spread(-40, 40), 0.0f, kScreenWidth);
            finger.y = std::clamp(finger.y + spread(-40, 40), 0.0f, kScreenHeight);
            if (--fingerFrames == 0)
                input.pointerUp(engine::kScriptPointer, finger);
            else
                input.pointerMove(engine::kScriptPointer, finger);
        } else if (chance(0.05)) {
            finger = clickablePoint(world, ui);
            ++touchCount;
            fingerFrames = 1 + static_cast<int>(random() % 40);
            input.pointerDown(engine::kScriptPointer, finger);
        }
        if (keyFrames > 0 && --keyFrames == 0) input.keyUp(heldKey);
        if (keyFrames == 0 && chance(0.04)) {
            heldKey = chance(0.5) ? formKeys[random() % formKeys.size()] : anyKey();
            keyFrames = 1 + static_cast<int>(random() % 30);
            input.keyDown(heldKey);
            ++keyCount;
        }
        if (chance(0.02)) {
            const auto axis = static_cast<engine::GamepadAxis>(
                random() % static_cast<unsigned>(engine::GamepadAxis::Count));
            input.gamepadAxisMoved(axis, chance(0.3) ? 0.0f : spread(-1, 1));
        }
        if (chance(0.002)) input.tapBack();
    }

    long touchCount = 0;        // fingers put down
    long controlTouchCount = 0; // of them, on a control
    long keyCount = 0;

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    float spread(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    }
    Key anyKey() {
        return static_cast<Key>(1 + random() % (static_cast<unsigned>(Key::Count) - 1));
    }
    // A point over a control when one of a few random probes finds one, else anywhere.
    engine::Vec2 clickablePoint(engine::World& world, engine::UiSystem* ui) {
        engine::Vec2 point;
        for (int probe = 0; probe < 20; ++probe) {
            point = {spread(0, kScreenWidth), spread(0, kScreenHeight)};
            if (ui && ui->controlAt(world, point)) {
                ++controlTouchCount;
                break;
            }
        }
        return point;
    }

    std::mt19937_64 random;
    const std::vector<Key> formKeys = {Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                                       Key::Num5, Key::Num6, Key::Num7, Key::F};
    engine::Vec2 finger;
    int fingerFrames = 0;
    Key heldKey = Key::Unknown;
    int keyFrames = 0;
};

// The heap in use, sampled per scene.
class MemoryWatch {
  public:
    void restart() {
        framesInScene = 0;
        lowest = SIZE_MAX;
    }
    // Sets `failure` once the heap has grown past the limit in this scene.
    void sample(std::string& failure) {
        if (++framesInScene % kSampleFrames != 0 || framesInScene <= kWarmFrames) return;
        const size_t now = heapInUse();
        lowest = std::min(lowest, now);
        if (now - lowest <= kGrowthLimitBytes) return;
        failure = engine::cat("the heap grew from ", lowest >> 20, " MB to ", now >> 20,
                              " MB over ", framesInScene, " frames of the scene");
    }

  private:
    long framesInScene = 0;
    size_t lowest = SIZE_MAX;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: monkey [--frames N] [--seed N] [--content DIR]\n");
        return 2;
    }

    std::setvbuf(stdout, nullptr, _IOLBF, 0); // progress and error lines in the order they happen
    long errorCount = 0;
    const int sink = engine::addLogSink([&](engine::LogLevel level, std::string_view line) {
        // The analytics check reports a usable service on an error line too, as the game has it.
        if (level != engine::LogLevel::Error || line == "Analytics: the analytics service is ready")
            return;
        if (++errorCount <= kShownErrors)
            std::fprintf(stderr, "monkey: error line: %.*s\n", static_cast<int>(line.size()),
                         line.data());
    });

    app::registerEngineComponents();
    app::registerShowcaseComponents();
    registerGameComponents();
    engine::registry().resetStatics();
    engine::sharedRandom().seed(options.seed);
    engine::setCurrentPlatform(engine::PlatformKind::Desktop);
    // The game may write its data folder; never the player's.
    std::string dataDir = (fs::temp_directory_path() / "robocity-monkey-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) {
        std::fprintf(stderr, "monkey: cannot make a temporary data folder\n");
        return 2;
    }
    engine::setUserDataDirOverride(dataDir);
    const std::unique_ptr<engine::Store> store = engine::Store::openInMemory();
    engine::setCurrentStore(store.get());

    Monkey monkey(options.seed);
    std::string failure;
    long frame = 0;
    {
        auto world = std::make_unique<engine::World>();
        auto scenes = std::make_unique<engine::SceneManager>(*world, options.content);
        engine::setCurrentSceneManager(scenes.get());
        app::EngineServices::Options serviceOptions;
        serviceOptions.contentDir = options.content;
        auto services = std::make_unique<app::EngineServices>(*world, serviceOptions);
        engine::UiSystem* ui = world->findSystem<engine::UiSystem>();

        const long sceneCount = static_cast<long>(scenes->buildList().size());
        if (!scenes->isValid() || sceneCount == 0) failure = "no scene to play";
        MemoryWatch memory;
        std::string playing;
        for (long index = 0; index < sceneCount && failure.empty(); ++index) {
            if (!scenes->loadNow(static_cast<int>(index))) {
                failure = engine::cat("build index ", index, " cannot be loaded");
                break;
            }
            const long until = options.frames * (index + 1) / sceneCount;
            for (; frame < until && failure.empty() && errorCount == 0; ++frame) {
                if (scenes->activeSceneName() != playing) {
                    playing = scenes->activeSceneName();
                    std::printf("monkey: frame %ld: scene \"%s\"\n", frame, playing.c_str());
                    memory.restart();
                }
                monkey.play(*world, ui);
                world->step(kFrameSeconds);
                memory.sample(failure);
            }
        }
        for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world->scenes()))
            world->unloadScene(scene.id);
        services.reset();
        scenes.reset();
        engine::setCurrentSceneManager(nullptr);
    }
    engine::setCurrentStore(nullptr);
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    engine::removeLogSink(sink);

    if (errorCount > 0 && failure.empty()) failure = "an error line was logged";
    const long errors = failure.empty() ? 0 : std::max(errorCount, 1L);
    std::printf(
        "monkey: %ld frames, %ld errors, seed %llu (%ld touches, %ld on controls; %ld keys)\n",
        frame, errors, static_cast<unsigned long long>(options.seed), monkey.touchCount,
        monkey.controlTouchCount, monkey.keyCount);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "monkey: failed at frame %ld: %s\n", frame, failure.c_str());
    return 1;
}
