// R2: the scene walk and instance building of a city of 1,000 buildings, per frame, beside the
// frame budget; and what the busiest views of "The City 1" ask of a phone's GPU (draw calls,
// triangles, state changes, overdraw), each beside its goal for a low-end phone.
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "BenchWindow.h"
#include "CityFlight.h"
#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kBuildingCount = 1000;
constexpr int kFramesPerRepetition = 60;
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

// The busiest views of "The City 1": down the street beside the tallest block (towers of 45 to
// 95 m either side, the park ahead), and the whole city from the camera behind the plane at its
// ceiling of 160 m.
struct CityView {
    const char* name;
    Vec3 eye, target;
};
constexpr std::array<CityView, 2> kCityViews = {{
    {"street", {-37, 5, -30}, {-37, 3, 60}},
    {"air", {0, 170, -300}, {0, 0, 20}},
}};

// The goals for a low-end phone, per frame.
constexpr double kGoalDrawCalls = 150;
constexpr double kGoalTriangles = 250000;
constexpr double kGoalStateChanges =
    300; // ours: about two per draw call (its vertex array and material)
constexpr double kGoalOverdraw = 2.5;
constexpr size_t kCostFigures = 4; // draw calls, triangles, state changes, overdraw

using ViewCosts = std::array<FrameStats, kCityViews.size()>;

// The city is loaded and flown to its level once per process: the counts do not change between
// repetitions, and the load takes far longer than the frames. Empty without a display.
const std::optional<ViewCosts>& cityViewCosts(bench::Run& run) {
    static std::optional<ViewCosts> costs;
    static bool isTried = false;
    if (isTried || !isDisplayAvailable()) return costs;
    isTried = true;
    app::GameWindow* window = bench::benchWindow();
    if (!window) {
        run.fail("the window did not open");
        return costs;
    }
    bench::prepareCityFlight();
    bench::WindowWorld game(*window);
    if (!bench::startCityFlight(*game.world, *game.manager, run)) return costs;
    SceneObject* camera = game.world->findByTag("MainCamera");
    if (!camera) {
        run.fail("The City 1 has no object tagged MainCamera");
        return costs;
    }
    // The camera stays where it is put: its follow and switch components are off.
    for (size_t i = 0; i < camera->componentCount(); ++i) {
        Component& c = camera->component(i);
        if (&c.type() != &typeInfoOf<Camera>()) c.setEnabled(false);
    }
    Renderer& renderer = window->renderer();
    renderer.setCountingOverdraw(true);
    ViewCosts measured;
    for (size_t v = 0; v < kCityViews.size(); ++v) {
        camera->setPosition(kCityViews[v].eye);
        camera->lookAt(kCityViews[v].target);
        for (int f = 0; f < 3; ++f)
            game.world->step(1.0f / 60.0f);
        measured[v] = renderer.frameStats();
    }
    renderer.setCountingOverdraw(false);
    costs = measured;
    return costs;
}

void recordCityViews(bench::Run& run) {
    const std::optional<ViewCosts>& costs = cityViewCosts(run);
    if (!costs) {
        if (!isDisplayAvailable()) run.note("city views: not measured, no display here");
        return;
    }
    for (size_t v = 0; v < kCityViews.size(); ++v) {
        const FrameStats& s = (*costs)[v];
        const size_t first = 1 + v * kCostFigures;
        run.record(first, static_cast<double>(s.drawCalls), 1);
        run.record(first + 1, static_cast<double>(s.triangles), 1);
        run.record(first + 2, static_cast<double>(s.stateChanges), 1);
        if (s.overdraw >= 0) run.record(first + 3, s.overdraw, 1);
    }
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
    recordCityViews(run);
}

bench::Figure cost(const char* view, const char* what, double goal, const char* unit = "frame") {
    return {std::string(view) + " " + what, unit, goal, false, true};
}

const bench::Registration registration{{"R2",
                                        {{"draw submission", "frame", 0.06},
                                         cost("street", "draw calls", kGoalDrawCalls),
                                         cost("street", "triangles", kGoalTriangles),
                                         cost("street", "state changes", kGoalStateChanges),
                                         cost("street", "overdraw", kGoalOverdraw, "pixel"),
                                         cost("air", "draw calls", kGoalDrawCalls),
                                         cost("air", "triangles", kGoalTriangles),
                                         cost("air", "state changes", kGoalStateChanges),
                                         cost("air", "overdraw", kGoalOverdraw, "pixel")},
                                        runEngine,
                                        bench::runFrameBudget}};

} // namespace
