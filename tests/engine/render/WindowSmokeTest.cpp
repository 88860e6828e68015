// The real window on desktop GL and on GLES: the test city drawn, saved as a PNG, and known pixels
// checked.
#include <filesystem>

#include <gtest/gtest.h>

#include "TestCity.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "tests/support/KeepGlDriversLoaded.h"
#include "tests/support/Png.h"

namespace rendertest {
namespace {

using namespace engine;

// Opens a real window, runs the test city through the windowed loop and judges the picture from
// the PNG the renderer saved. The label component and the pixel checks share the panel constants,
// so moving the panel moves both. The window, renderer and world are built in that order, and the
// PNG is read only after the loop has returned. toPixel then uses the renderer's frame camera to
// find a known wall in the image.
constexpr Vec2 kPanelAt{16, 16};
constexpr Vec2 kPanelSize{420, 52};
constexpr Color kPanelColor{0.08f, 0.12f, 0.25f, 0.9f};

// A heads-up label drawn in the overlay pass, as the interface will be.
class TestLabel : public Component {
  public:
    void onOverlay() override {
        // Looked up through the world on each draw, so the renderer must be a system of that world
        // before the loop starts.
        Renderer* r = world().findSystem<Renderer>();
        r->drawRect(kPanelAt, kPanelSize, kPanelColor);
        r->drawText("Mission 1 \u2014 destroy 5 cars\u2026", {kPanelAt.x + 14, kPanelAt.y + 10}, 28,
                    {1, 1, 1, 1});
    }
};

using testsupport::Pixel;
using testsupport::Png;

// Where a world point lands on screen, in pixels from the top left.
std::pair<int, int> toPixel(const Renderer& renderer, Vec3 world, int width, int height) {
    // Maps -1..1 to pixels and flips y, because image rows count downward: at 960 by 540, (0, 0)
    // lands on (480, 270) and y = 1 on row 0.
    const Vec3 ndc = renderer.frame().camera().viewProjection * world;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height))};
}

class WindowSmokeTest : public ::testing::TestWithParam<bool> {};

TEST_P(WindowSmokeTest, DrawsTheCityAndSavesWhatWasShown) {
    if (!isDisplayAvailable()) GTEST_SKIP() << "no display here";
    const bool isEs = GetParam();
    testsupport::keepGlDriversLoaded();
    WindowDef def;
    def.title = "robocity render test";
    def.width = 960;
    def.height = 540;
    def.isEs = isEs;
    // Starts before the window opens, so a failed open can show its reason below.
    LogCapture log;
    auto window = Window::open(def);
    ASSERT_NE(window, nullptr) << (log.errors().empty() ? "" : log.errors().front());
    ASSERT_EQ(window->isEs(), isEs);

    RendererDef rdef;
    rdef.api = isEs ? GraphicsApi::Es30 : GraphicsApi::Desktop33;
    rdef.materialsFile = ROBOCITY_SOURCE_DIR "/content/materials.json";
    // Asks the window each time, since its pixel size may differ from the size requested above.
    rdef.pixelSize = [&] {
        return PixelSize{window->pixelSize().width, window->pixelSize().height};
    };
    rdef.present = [&] { window->swap(); };
    Renderer renderer(rdef);
    ASSERT_TRUE(renderer.isValid());

    World world;
    registry().add<TestLabel>("TestLabel", nullptr);
    TestCity city = buildTestCity(world);
    city.root->addComponent<TestLabel>();
    SceneObject& fx = world.createObject("sparkle");
    fx.setLocalPosition({2.5f, 3, 12});
    fx.addComponent<ParticleEmitter>().useEffect(ParticleEffect::Transformation);
    // The city comes back already started; this object is made afterwards and has to be started by
    // itself.
    world.start(fx);
    world.addSystem(renderer);

    const std::filesystem::path shot = std::filesystem::path(ROBOCITY_TEST_OUTPUT_DIR) /
                                       (isEs ? "render-smoke-gles.png" : "render-smoke-gl.png");
    // Removes the picture of an earlier run, which could otherwise pass for this one.
    std::filesystem::remove(shot);
    int frame = 0;
    LoopDef loop;
    loop.fixedFrameSeconds = kFrame;
    loop.beforeEachFrame = [&](World&) {
        // The callback returns true for frames 0 to 10, so the request falls in the last of those
        // eleven calls, after ten frames of warming up.
        if (frame == 10) renderer.requestScreenshot(shot);
        return frame++ < 11;
    };
    runWindowed(world, *window, loop);
    world.removeSystem(renderer);

    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    const Png png(shot);
    ASSERT_TRUE(png.isLoaded()) << shot;
    EXPECT_EQ(png.width, window->pixelSize().width);
    EXPECT_EQ(png.height, window->pixelSize().height);

    // At 960 wide this is column 480, clear of the label, which ends at column 436.
    const Pixel sky = png.at(png.width / 2, 4);
    EXPECT_GT(sky.b, 170) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(sky.b, sky.r + 40);

    // On the landmark's side facing the street, on the wall between two floors' windows.
    const auto [bx, by] = toPixel(renderer, {-12.99f, 7.7f, 14.4f}, png.width, png.height);
    // These bounds are fatal checks because the point is used to index the image next.
    ASSERT_GT(bx, 0);
    ASSERT_LT(bx, png.width);
    ASSERT_GT(by, static_cast<int>(kPanelAt.y + kPanelSize.y))
        << "the point is hidden by the label";
    ASSERT_LT(by, png.height);
    const Pixel wall = png.at(bx, by);
    EXPECT_GT(wall.r, wall.g + 25) << "wall " << wall.r << " " << wall.g << " " << wall.b;
    EXPECT_GT(wall.r, wall.b + 25);

    const Pixel panel = png.at(static_cast<int>(kPanelAt.x) + 4, static_cast<int>(kPanelAt.y) + 4);
    // The panel is 0.9 opaque: with plain blending over white, red is about 44 and green about 53,
    // still under the limits.
    EXPECT_LT(panel.r, 60) << "panel " << panel.r << " " << panel.g << " " << panel.b;
    EXPECT_LT(panel.g, 70);
    EXPECT_GT(panel.b, panel.r);
    int lettering = 0;
    for (int y = static_cast<int>(kPanelAt.y); y < static_cast<int>(kPanelAt.y + kPanelSize.y);
         ++y) {
        for (int x = static_cast<int>(kPanelAt.x); x < static_cast<int>(kPanelAt.x + kPanelSize.x);
             ++x) {
            const Pixel p = png.at(x, y);
            // Each near-white pixel adds one.
            lettering += p.r > 200 && p.g > 200 && p.b > 200;
        }
    }
    EXPECT_GT(lettering, 400) << "white text pixels on the label";
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowSmokeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Gles30" : "Gl33";
                         });

} // namespace
} // namespace rendertest
