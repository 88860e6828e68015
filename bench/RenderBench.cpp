// R2: the scene walk and instance building of a city of 1,000 buildings, per frame, beside the
// frame budget.
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace {

using namespace engine;

constexpr int kBuildingCount = 1000;
constexpr int kFramesPerRepetition = 60;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
const char* const kPalettes[] = {"BuildingCream", "BuildingSky", "BuildingMint", "BuildingSand",
                                 "BuildingSlate"};

SceneObject& addPart(World& world, SceneObject* parent, Primitive mesh, const char* material,
                     Vec3 at, Vec3 size) {
    SceneObject& o = world.createObject("part", parent);
    o.setLocalPosition(at);
    o.setLocalScale(size);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setMaterial(material);
    return o;
}

// A grid of blocks, each a building with a roof, along roads, under a sky, a sun and a camera.
void buildCity(World& world) {
    SceneObject& root = world.createObject("City");
    root.addComponent<Light>();
    root.addComponent<Skybox>();
    SceneObject& camera = world.createObject("Main Camera", &root);
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 30, -50});
    camera.setLocalEulerAngles({20, 0, 0});
    camera.addComponent<Camera>();
    for (int i = 0; i < kBuildingCount; ++i) {
        const float x = static_cast<float>(i % 40) * 20.0f, z = static_cast<float>(i / 40) * 20.0f;
        const float height = 8.0f + static_cast<float>((i * 7) % 11) * 4.0f;
        SceneObject& b = addPart(world, &root, Primitive::Box, kPalettes[i % 5], {x, height / 2, z},
                                 {14, height, 14});
        addPart(world, &b, Primitive::Box, "Roof", {0, 0.5f, 0}, {0.9f, 0.03f, 0.9f});
        if (i % 40 == 0)
            addPart(world, &root, Primitive::Box, "Road", {400, 0.01f, z + 10}, {800, 0.02f, 6});
    }
    world.start(root);
}

void runEngine(bench::Run& run) {
    registerRenderComponents();
    World world;
    buildCity(world);
    // Defined here rather than read from content/, so the figure does not depend on the working
    // folder.
    MaterialLibrary materials;
    for (const char* name : {"BuildingCream", "BuildingSky", "BuildingMint", "BuildingSand",
                             "BuildingSlate", "Roof", "Road"}) {
        Material m;
        m.name = name;
        materials.add(m);
    }
    RenderList list;
    list.build(world, materials, 16.0f / 9.0f); // warm: the arrays reach the city's size
    run.time(0, kFramesPerRepetition, [&] {
        for (int f = 0; f < kFramesPerRepetition; ++f) {
            list.build(world, materials, 16.0f / 9.0f);
            benchmark::DoNotOptimize(list.batches().data());
        }
    });
    run.note("city: " + std::to_string(list.drawnInstanceCount()) + " of " +
             std::to_string(list.instanceCount()) + " instances drawn (" +
             std::to_string(list.occludedInstanceCount()) + " hidden behind " +
             std::to_string(list.occluderCount()) + " occluders covering " +
             std::to_string(list.occlusion().coveredCellCount()) + " cells)");
    const size_t expected = 2 * kBuildingCount + kBuildingCount / 40;
    if (list.instanceCount() != expected) {
        run.fail("built " + std::to_string(list.instanceCount()) + " instances, expected " +
                 std::to_string(expected));
    }
    if (list.batches().size() != 7)
        run.fail("built " + std::to_string(list.batches().size()) + " batches, expected 7");
}

// The reference is the frame budget itself: one 60 Hz frame of waiting.
void runReference(bench::Run& run) {
    run.time(0, 1, [] {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kFrameBudgetSeconds);
        while (std::chrono::steady_clock::now() < end)
            benchmark::ClobberMemory();
    });
}

const bench::Registration registration{
    {"R2", {{"draw submission", "frame", 0.06}}, runEngine, runReference}};

} // namespace
