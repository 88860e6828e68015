// B1: spawning 10,000 copies of a three-object template and destroying them, beside plain
// new/delete trees.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "engine/core/Core.h"

namespace {

constexpr int kCopyCount = 10000;
constexpr size_t kObjectsPerCopy = 3;
enum FigureIndex : size_t { SpawnFigure, DestroyFigure };

void runEngine(bench::Run& run) {
    engine::World prototypes(true);
    engine::SceneObject& root = prototypes.createObject("Trio");
    prototypes.createObject("Left", &root);
    prototypes.createObject("Right", &root);
    const engine::Template trio("Trio", root.handle());

    engine::World scene;
    std::vector<engine::SceneObject*> copies;
    copies.reserve(kCopyCount);
    run.time(SpawnFigure, kCopyCount, [&] {
        for (int i = 0; i < kCopyCount; ++i)
            copies.push_back(&scene.spawn(trio));
    });
    if (scene.objectCount() != kCopyCount * kObjectsPerCopy) {
        run.fail("spawned " + std::to_string(scene.objectCount()) + " objects, expected " +
                 std::to_string(kCopyCount * kObjectsPerCopy));
    }
    run.time(DestroyFigure, kCopyCount, [&] {
        for (engine::SceneObject* copy : copies)
            scene.destroy(*copy);
        scene.flushDestruction();
    });
    if (scene.objectCount() != 0) {
        run.fail(std::to_string(scene.objectCount()) + " objects left after destruction");
    }
}

// Raw new/delete on purpose: this is the floor a hand-written tree pays, which the engine is held
// to.
struct Node {
    Node* parent = nullptr;
    std::vector<Node*> children;
};

Node* makeTrio() {
    Node* root = new Node;
    for (int i = 0; i < 2; ++i) {
        Node* child = new Node;
        child->parent = root;
        root->children.push_back(child);
    }
    return root;
}

void freeTree(Node* node) {
    for (Node* child : node->children)
        freeTree(child);
    delete node;
}

void runReference(bench::Run& run) {
    std::vector<Node*> copies;
    copies.reserve(kCopyCount);
    run.time(SpawnFigure, kCopyCount, [&] {
        for (int i = 0; i < kCopyCount; ++i)
            copies.push_back(makeTrio());
        // Without this the compiler may pair each new with its delete and skip both.
        benchmark::DoNotOptimize(copies.data());
        benchmark::ClobberMemory();
    });
    run.time(DestroyFigure, kCopyCount, [&] {
        for (Node* copy : copies)
            freeTree(copy);
        benchmark::ClobberMemory();
    });
}

const bench::Registration registration{
    {"B1", {{"spawn", "copy", 2.0}, {"destroy", "copy", 4.0}}, runEngine, runReference}};

} // namespace
