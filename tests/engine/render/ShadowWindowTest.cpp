// The sun's shadow map and the point lights drawn in a real window, on desktop GL and on GLES: a
// tower's shadow darkens the ground where the light says, and nowhere else; a point light
// brightens the ground under it; the frame's costs are counted.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestCity.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"

namespace rendertest {
namespace {

using namespace engine;
using testsupport::Pixel;
using testsupport::Png;

int brightness(Pixel p) {
    return p.r + p.g + p.b;
}

class ShadowWindowTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShadowWindowTest, TheTowerShadesTheGroundAlongTheLightAndAFlashLightsIt) {
    if (!isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const bool isEs = GetParam();
    testsupport::keepGlDriversLoaded();
    WindowDef def;
    def.title = "robocity shadow test";
    def.width = 480;
    def.height = 360;
    def.isEs = isEs;
    LogCapture log;
    auto window = Window::open(def);
    ASSERT_NE(window, nullptr) << (log.errors().empty() ? "" : log.errors().front());

    RendererDef rdef;
    rdef.api = isEs ? GraphicsApi::Es30 : GraphicsApi::Desktop33;
    rdef.materialsFile = ROBOCITY_SOURCE_DIR "/content/materials.json";
    rdef.shadows = ShadowQuality::Off;
    rdef.pixelSize = [&] {
        return PixelSize{window->pixelSize().width, window->pixelSize().height};
    };
    rdef.present = [&] { window->swap(); };
    Renderer renderer(rdef);
    ASSERT_TRUE(renderer.isValid());

    registerRenderComponents();
    World world;
    SceneObject& root = world.createObject("root");
    SceneObject& sun = world.createObject("sun", &root);
    sun.setLocalEulerAngles({45, 0, 0}); // down and north: shadows fall to +z
    sun.addComponent<Light>();
    addPart(world, &root, "ground", Primitive::Box, "Grass", {0, -0.5f, 0}, {200, 1, 200});
    addPart(world, &root, "tower", Primitive::Box, "BuildingCream", {0, 10, 0}, {4, 20, 4});
    SceneObject& flash = world.createObject("flash", &root);
    flash.setLocalPosition({-12, 1, -6});
    Light& flashLight = flash.addComponent<Light>();
    flashLight.type = LightType::Point;
    flashLight.color = {1, 0.6f, 0.2f, 1};
    flashLight.intensity = 0;
    flashLight.range = 6;
    SceneObject& eye = world.createObject("camera", &root);
    eye.setTag("MainCamera");
    eye.setLocalPosition({-30, 60, 10}); // from the west, so the tower hides none of its shadow
    eye.lookAt({0, 0, 8});
    eye.addComponent<Camera>();
    world.start(root);
    world.addSystem(renderer);
    renderer.setCountingOverdraw(true);

    const std::string suffix = isEs ? "-gles.png" : "-gl.png";
    const auto shoot = [&](const std::string& name) {
        const std::filesystem::path file =
            std::filesystem::path(ROBOCITY_TEST_OUTPUT_DIR) / (name + suffix);
        std::filesystem::remove(file);
        int frame = 0;
        LoopDef loop;
        loop.fixedFrameSeconds = kFrame;
        loop.beforeEachFrame = [&](World&) {
            if (frame == 2) renderer.requestScreenshot(file);
            return frame++ < 3;
        };
        runWindowed(world, *window, loop);
        return file;
    };
    const std::filesystem::path plain = shoot("shadow-off");
    renderer.setShadowQuality(ShadowQuality::Full);
    const std::filesystem::path full = shoot("shadow-full");
    const FrameStats stats = renderer.frameStats();
    flashLight.intensity = 3;
    const std::filesystem::path flashed = shoot("shadow-flash");
    world.removeSystem(renderer);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    const auto pixelOf = [&](const Png& png, Vec3 at) {
        const Vec3 ndc = renderer.frame().camera().viewProjection * at;
        return png.at(static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(png.width)),
                      static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(png.height)));
    };
    const Png off(plain), on(full), lit(flashed);
    ASSERT_TRUE(off.isLoaded() && on.isLoaded() && lit.isLoaded());
    // The tower's top at 20 m throws its shadow 20 m along the light's fall of 45 degrees.
    const Vec3 inShadow{0, 0, 14}, inSun{-10, 0, 14}, beside{0, 0, -8};
    EXPECT_LT(brightness(pixelOf(on, inShadow)) + 60, brightness(pixelOf(off, inShadow)));
    for (const Vec3 sunlit : {inSun, beside})
        EXPECT_NEAR(brightness(pixelOf(on, sunlit)), brightness(pixelOf(off, sunlit)), 6);

    const Vec3 underFlash{-12, 0, -6};
    EXPECT_GT(brightness(pixelOf(lit, underFlash)), brightness(pixelOf(on, underFlash)) + 60);
    EXPECT_NEAR(brightness(pixelOf(lit, inSun)), brightness(pixelOf(on, inSun)), 6)
        << "beyond the flash's range";

    // The third frame of a still scene keeps the map its first drew the tower into (the ground,
    // its top on the ground, casts nothing): the ground and the tower, two draws of a box's 12
    // triangles.
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.triangles, 2u * 12u);
    EXPECT_GT(stats.stateChanges, stats.drawCalls);
    if (isEs) {
        EXPECT_LT(stats.overdraw, 0) << "GLES 3.0 counts no samples";
    } else {
        // Every pixel shows the ground or the tower; only the tower's pixels are drawn twice.
        EXPECT_GE(stats.overdraw, 0.95);
        EXPECT_LT(stats.overdraw, 1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShadowWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Gles30" : "Gl33";
                         });

} // namespace
} // namespace rendertest
