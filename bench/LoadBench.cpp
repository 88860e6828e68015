// B5: loading a generated 5,000-object scene file until it is ready for its first frame, beside
// parsing the same file as JSON alone.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "BenchReport.h"
#include "engine/core/Core.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kObjectCount = 5000;

// The component every object carries: one bound field of each of the five kinds.
class Crate : public engine::Component {
  public:
    int count = 0;
    float weight = 0;
    bool isOpen = false;
    std::string label;
    engine::Ref<engine::SceneObject> neighbour;

    static void describe(engine::TypeBuilder<Crate>& b) {
        b.field("count", &Crate::count)
            .field("weight", &Crate::weight)
            .field("isOpen", &Crate::isOpen);
        b.field("label", &Crate::label).field("neighbour", &Crate::neighbour);
    }
};

// The scene file, written once into a content folder of its own that lives as long as the process.
struct Workload {
    std::filesystem::path contentDir;
    std::string text;

    Workload() {
        engine::registry().add<Crate>("LoadBenchCrate", &Crate::describe);
        std::ostringstream out;
        out << "{\"objects\": [{\"name\": \"Yard\", \"children\": [\n";
        for (int i = 0; i < kObjectCount; ++i) {
            // Each crate names the next one (the last names the first): half the
            // references point forward, to objects the file has not reached yet.
            out << (i ? ",\n" : "") << "{\"id\": \"c" << i << "\", \"name\": \"Crate" << i
                << "\", \"position\": [" << i % 100 << ", 0, " << i / 100
                << "], \"components\": [{\"type\": \"LoadBenchCrate\", \"fields\": "
                << "{\"count\": " << i << ", \"weight\": " << i * 0.5 + 0.25
                << ", \"isOpen\": " << (i % 2 ? "true" : "false") << ", \"label\": \"crate number "
                << i << "\", \"neighbour\": \"c" << (i + 1) % kObjectCount << "\"}}]}";
        }
        out << "\n]}]}\n";
        text = std::move(out).str();

        contentDir = std::filesystem::temp_directory_path() /
                     ("robocity_load_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(contentDir / "scenes");
        std::ofstream(contentDir / "scenes/Yard.json", std::ios::binary) << text;
        std::ofstream(contentDir / "build.json")
            << R"({"scenes": [{"name": "Yard", "file": "scenes/Yard.json"}]})";
    }
    ~Workload() {
        std::error_code ec;
        std::filesystem::remove_all(contentDir, ec);
    }
};

const Workload& workload() {
    static const Workload w;
    return w;
}

void runEngine(bench::Run& run) {
    const Workload& w = workload();
    engine::World world;
    engine::SceneManager manager(world, w.contentDir);
    bool loaded = false;
    run.time(0, kObjectCount, [&] { loaded = manager.loadNow("Yard"); });
    if (!loaded) {
        run.fail("the scene was refused");
        return;
    }
    if (world.objectCount() != kObjectCount + 1) {
        run.fail("loaded " + std::to_string(world.objectCount()) + " objects, expected " +
                 std::to_string(kObjectCount + 1));
        return;
    }
    const engine::SceneObject* last = world.findByName("Crate" + std::to_string(kObjectCount - 1));
    const Crate* crate = last ? last->getComponent<Crate>() : nullptr;
    if (!crate || crate->neighbour.get() != world.findByName("Crate0") ||
        crate->count != kObjectCount - 1 || !crate->isOpen || crate->label != "crate number 4999") {
        run.fail("the last crate's fields are not as the file says");
    }
}

void runReference(bench::Run& run) {
    const Workload& w = workload();
    nlohmann::json document;
    run.time(0, kObjectCount, [&] {
        document = nlohmann::json::parse(w.text);
        benchmark::DoNotOptimize(document);
    });
    if (document["objects"][0]["children"].size() != kObjectCount)
        run.fail("the reference parse lost objects");
}

const bench::Registration registration{{"B5", {{"load", "object", 2.0}}, runEngine, runReference}};

} // namespace
