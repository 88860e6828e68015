// The HUD of "The City 1" at the three screen shapes it is laid out for (16:9, 4:3 and a phone's
// 20:9), headless: the key legend and the form buttons' captions are drawn at a legible size and
// fit their boxes without shrinking, the captions all at one size, and no two of the HUD's pieces
// overlap, with the robot on the ground, in the car and in the plane's flight.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EngineServices.h"
#include "app/GameComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/mission/GlobalScripts.h"

namespace {

// The source tree's content folder, found from this file (the build passes absolute paths).
const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";

struct ScreenShape {
    const char* name;
    float width, height;
};

// The pieces that stand on their own on the HUD; those not shown in a state are skipped.
const char* const kPieces[] = {"GoalPanel",   "HitPoints",  "timebg",         "btn_Paused",
                               "MinimapArea", "KeyLegend",  "FormRow",        "btn_Fire",
                               "btn_Shoot",   "btn_Weapon", "takeoff",        "landing",
                               "LeftJoy",     "RightJoy",   "playerjoystick", "btn_go",
                               "btn_back",    "btn_left",   "btn_right",      "player2joystick",
                               "Gas",         "Brake",      "Left",           "Right"};

class HudLayoutTest : public ::testing::TestWithParam<ScreenShape> {
  protected:
    void SetUp() override {
        registerGameComponents();
        app::registerEngineComponents();
        store = engine::Store::openInMemory();
        engine::setCurrentStore(store.get());
        manager = std::make_unique<engine::SceneManager>(world, kContent);
        engine::setCurrentSceneManager(manager.get());
        app::EngineServices::Options options;
        options.contentDir = kContent;
        services = std::make_unique<app::EngineServices>(world, options);
        engine::overlay().setScreenSize({GetParam().width, GetParam().height});
    }
    void TearDown() override {
        for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world.scenes()))
            world.unloadScene(scene.id);
        services.reset();
        manager.reset();
        engine::setCurrentSceneManager(nullptr);
        engine::setCurrentStore(nullptr);
    }

    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60)
            world.step(1.0f / 60);
    }
    void click(const char* name) {
        engine::SceneObject* o = world.findByName(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->getComponent<engine::Button>()->click()) << name;
    }
    engine::Vec2 screen() const { return {GetParam().width, GetParam().height}; }

    // Every pair of pieces shown now whose rectangles share more than a pixel's width.
    std::vector<std::string> overlaps() const {
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (const char* name : kPieces) {
            const engine::SceneObject* o = world.findByName(name);
            if (o && o->isActiveInScene())
                shown.emplace_back(name, engine::resolveScreenRect(*o, screen()));
        }
        std::vector<std::string> found;
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::Rect& a = shown[i].second;
                const engine::Rect& b = shown[j].second;
                const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                if (across > 1 && down > 1)
                    found.push_back(shown[i].first + " and " + shown[j].first);
            }
        }
        return found;
    }

    engine::World world;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::SceneManager> manager;
    std::unique_ptr<app::EngineServices> services;
};

TEST_P(HudLayoutTest, TheLegendReadsAtFourteenPixelsAndThePiecesKeepApart) {
    GlobalScripts::CurrLevelIndex = 5; // every form open
    ASSERT_TRUE(manager->loadNow("The City 1"));
    seconds(0.05f);
    click("btn_Start");
    seconds(5.2f);

    // The keys' legend as the interface hands it to the renderer, and the other legends in its
    // place: the renderer shrinks a text that overflows, which would take it below the size asked.
    const engine::DrawList& drawn = world.findSystem<engine::UiSystem>()->sceneDrawList();
    const auto keys = std::find_if(drawn.begin(), drawn.end(), [](const engine::DrawCommand& c) {
        return c.kind == engine::DrawKind::Text && c.text.starts_with("WASD");
    });
    ASSERT_NE(keys, drawn.end());
    EXPECT_GE(keys->fontSize, 14) << "pixels";
    const auto font = engine::Font::load(kContent / "fonts" / "DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    const engine::SceneObject* legends = world.findByName("KeyLegend");
    for (const char* name : {"Keys", "KeysFlight", "Gamepad", "GamepadFlight"}) {
        const engine::SceneObject* legend = legends->findChild(name);
        ASSERT_NE(legend, nullptr) << name;
        const engine::TextLayout layout =
            font->layout(legend->getComponent<engine::Text>()->text,
                         static_cast<float>(std::lround(keys->fontSize)), keys->rect.width);
        EXPECT_LE(layout.height, keys->rect.height) << name;
        EXPECT_LE(layout.width, keys->rect.width) << name;
    }

    EXPECT_EQ(overlaps(), std::vector<std::string>{}) << "the robot on the ground";
    click("btn_car");
    seconds(2.8f);
    ASSERT_TRUE(world.findByName("CarPanel")->isActiveInScene());
    EXPECT_EQ(overlaps(), std::vector<std::string>{}) << "the car";
    click("btn_plane");
    seconds(3.7f);
    click("takeoff");
    seconds(2.3f);
    ASSERT_TRUE(world.findByName("landing")->isActiveInScene());
    EXPECT_EQ(overlaps(), std::vector<std::string>{}) << "the plane in flight";
}

// Level index 0 lays the locks over the leopard's and the bike's buttons; level 5 opens all.
TEST_P(HudLayoutTest, TheFormCaptionsShareOneSizeOfFourteenPixelsAndFitTheirButtons) {
    const auto font = engine::Font::load(kContent / "fonts" / "DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    for (const int level : {0, 5}) {
        GlobalScripts::CurrLevelIndex = level;
        ASSERT_TRUE(manager->loadNow("The City 1"));
        seconds(0.05f);
        click("btn_Start");
        seconds(0.1f);
        const engine::SceneObject* row = world.findByName("FormRow");
        ASSERT_NE(row, nullptr);
        std::vector<const engine::DrawCommand*> captions;
        for (const engine::SceneObject* button : row->children()) {
            const engine::SceneObject* label = button->findChild("Caption");
            if (!button->isActiveInScene() || !label) continue;
            const std::string& caption = label->getComponent<engine::Text>()->text;
            const engine::DrawList& drawn = world.findSystem<engine::UiSystem>()->sceneDrawList();
            const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& c) {
                return c.kind == engine::DrawKind::Text && c.text == caption;
            });
            ASSERT_NE(found, drawn.end()) << caption << " at level index " << level;
            captions.push_back(&*found);
        }
        ASSERT_GE(captions.size(), 7u) << "level index " << level; // a lock covers a button
        for (const engine::DrawCommand* c : captions) {
            EXPECT_EQ(c->fontSize, captions[0]->fontSize) << c->text;
            EXPECT_GE(c->fontSize, 14) << c->text << " at level index " << level << ", pixels";
            // What the renderer lays out before it would shrink a caption that overflows.
            const engine::TextLayout layout =
                font->layout(c->text, static_cast<float>(std::lround(c->fontSize)));
            EXPECT_LE(layout.width, c->rect.width) << c->text << " at level index " << level;
            EXPECT_LE(layout.height, c->rect.height) << c->text << " at level index " << level;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenShape{"Size1280x720", 1280, 720},
                                           ScreenShape{"Size800x600", 800, 600},
                                           ScreenShape{"Size2400x1080", 2400, 1080}),
                         [](const auto& shape) { return std::string(shape.param.name); });

} // namespace
