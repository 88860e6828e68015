// M1: one headless frame of "The City 1" at level index 19 with the robot flying: all five forms
// and the whole city present, every system of a game world running. A counting allocator then
// shows what 600 more frames allocate with the render list built each frame as the window's
// renderer builds it: a warm mission frame should allocate nothing, the spawners' top-ups
// included.
#include <filesystem>
#include <vector>

#include "AllocationCount.h"
#include "BenchReport.h"
#include "CityFlight.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Scene.h"
#include "game/combat/Spawner.h"

namespace {

constexpr int kFrameCount = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kAspect = 16.0f / 9.0f;

// Warm, as a mission is once a spawner's copy has come and gone: one copy of each spawner's
// template spawned where the spawner drops them, drawn for a frame and destroyed.
void warmSpawners(engine::World& world, engine::RenderList& list,
                  const engine::MaterialLibrary& materials) {
    std::vector<engine::SceneObject*> copies;
    for (engine::SceneObject* root : world.allRoots()) {
        for (Spawner* spawner : root->getComponentsInChildren<Spawner>(true)) {
            if (const engine::Template* spawned = spawner->ObjectSpawn.get()) {
                copies.push_back(&world.spawn(*spawned,
                                              spawner->object().position() + engine::Vec3{0, 20, 0},
                                              engine::Quat::identity()));
            }
        }
    }
    world.step(kFrameSeconds);
    list.build(world, materials, kAspect);
    for (engine::SceneObject* copy : copies)
        world.destroy(*copy);
    world.step(kFrameSeconds);
}

void runEngine(bench::Run& run) {
    bench::withGameWorld([&](engine::World& world, engine::SceneManager& scenes) {
        if (!bench::startCityFlight(world, scenes, run)) return;
        run.time(0, kFrameCount, [&] {
            for (int i = 0; i < kFrameCount; ++i)
                world.step(kFrameSeconds);
        });
        const std::filesystem::path content = ROBOCITY_CONTENT_DIR;
        engine::MaterialLibrary materials;
        materials.loadFile(content / "materials.json");
        engine::RenderList list;
        warmSpawners(world, list, materials);
        list.build(world, materials, kAspect);
        bench::startCounting();
        for (int i = 0; i < kFrameCount; ++i) {
            world.step(kFrameSeconds);
            list.build(world, materials, kAspect);
        }
        const uint64_t allocations = bench::stopCounting();
        run.note(engine::cat("allocations: ", allocations, " over ", kFrameCount,
                             " warm frames with the render list; goal 0"));
    });
}

const bench::Registration registration{
    {"M1", {{"city frame", "frame", 0.015}}, runEngine, bench::runFrameBudget}};

} // namespace
