// The minimap: what it draws for the player, the enemies and the buildings, and where among the
// interface.
#include <algorithm>
#include <array>

#include "KitControlsTestSupport.h"

namespace kitstest {
namespace {

using engine::DrawCommand;
using engine::MinimapController;
using engine::Vec2;
using engine::Vec3;

// Builds small scenes, steps them, and judges the minimap by the draw commands it leaves behind.
// The helpers make the controller, tagged objects and static boxes, and drawn() picks rectangles
// out of the overlay's list by colour, so the colour tells what kind of marker was found. A test
// arranges the scene, calls frames(), and only then reads mapRect() and the lists. A map that has
// been given an area is looked up in the scene draw list instead.
class MinimapTest : public KitControlsTest {
  protected:
    // The range is measured from the centre, so 100 m each way over 200 pixels gives 1 pixel per
    // metre, and the tests can read distances as pixels.
    MinimapController& minimap() {
        engine::SceneObject& o = object("Mapplayer");
        auto& map = o.addComponent<MinimapController>();
        map.rangeMetres = 100;
        map.mapSizePixels = 200;
        return map;
    }
    engine::SceneObject& tagged(const char* tag, Vec3 at) {
        engine::SceneObject& o = object(tag, at);
        o.setTag(tag);
        return o;
    }
    engine::SceneObject& staticBox(Vec3 at, Vec3 size) {
        engine::SceneObject& o = world.createObject("block");
        o.setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(size);
        world.start(o);
        return o;
    }
    // The boxes of that colour drawn in the last overlay pass.
    std::vector<engine::Rect> drawn(engine::Color color) const {
        // Colours are compared exactly, so the tests pass in the controller's own colour fields
        // instead of repeating values.
        std::vector<engine::Rect> found;
        for (const DrawCommand& c : engine::overlay().drawList()) {
            if (c.kind == engine::DrawKind::Texture && c.color == color) found.push_back(c.rect);
        }
        return found;
    }
    // Compares centres, not corners, so a marker's size does not matter to the position checks.
    static bool centredAt(const std::vector<engine::Rect>& rects, Vec2 p) {
        return std::any_of(rects.begin(), rects.end(), [&](const engine::Rect& r) {
            return std::abs(r.center().x - p.x) < 1e-3f && std::abs(r.center().y - p.y) < 1e-3f;
        });
    }
};

TEST_F(MinimapTest, DrawsThePlayerAndEveryTaggedEnemyInRangeInItsCorner) {
    engine::SceneObject& robot = object("robot", {10, 0, 20});
    MinimapController& map = minimap();
    map.setPlayer(&robot);
    engine::SceneObject& tank = tagged("tank2", {40, 0, 20});
    tagged("Enemy", {10, 0, -30});
    // In range at 10 m west and 20 m south of the robot, but its tag is not an enemy's, so it must
    // add no dot.
    tagged("TrafficCar", {0, 0, 0});
    tagged("Enemy1", {500, 0, 20}); // beyond the map's range
    tagged("tank", {20, 0, 20}).setActive(false);
    frames(1);

    const engine::Rect frame = map.mapRect();
    EXPECT_EQ(frame, (engine::Rect{1280 - 16 - 200, 16, 200, 200}))
        << "top-right corner by default";
    EXPECT_EQ(drawn(map.streetColor), std::vector<engine::Rect>{frame});
    // With the frame at (1064, 16) and 200 pixels wide, the centre is (1164, 116); the offsets
    // below are added to it.
    const Vec2 centre = frame.center();
    const auto players = drawn(map.playerColor);
    EXPECT_TRUE(centredAt(players, centre)) << "the player sits in the middle";
    EXPECT_TRUE(centredAt(players, centre + Vec2{0, -MinimapController::kPlayerPixels}))
        << "its nose points north, the way it faces";

    const auto dots = drawn(map.enemyColor);
    // Of the five tagged objects only tank2 and Enemy remain: one has another tag, one is 490 m
    // away and one is inactive.
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_TRUE(centredAt(dots, centre + Vec2{30, 0}))
        << "tank2, 30 m east: 30 px at 1 px per metre";
    // Screen y grows downward, so z -30 against the player's 20 becomes +50 pixels.
    EXPECT_TRUE(centredAt(dots, centre + Vec2{0, 50})) << "Enemy, 50 m south";

    // Now 40 m due north of the robot. The robot turns east at the same time, yet the marker is
    // expected straight up: the map stays north-up and only the nose turns.
    tank.setPosition({10, 0, 60});
    robot.setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_TRUE(centredAt(drawn(map.enemyColor), centre + Vec2{0, -40}))
        << "markers follow every frame";
    EXPECT_TRUE(
        centredAt(drawn(map.playerColor), centre + Vec2{MinimapController::kPlayerPixels, 0}));
}

TEST_F(MinimapTest, BuildingsAreTheTallStaticBoxesCutToTheMap) {
    engine::SceneObject& robot = object("robot");
    staticBox({0, -0.5f, 0}, {400, 1, 400}); // the ground: a street, not a building
    staticBox({20, 5, 30}, {10, 10, 20});
    // Spans x 85 to 105 while the map ends at 100 m, so 15 of its 20 m remain visible.
    staticBox({95, 5, 0}, {20, 10, 20}); // half over the map's east edge
    engine::SceneObject& moving = staticBox({-30, 5, 0}, {10, 10, 10});
    moving.addComponent<engine::Rigidbody>().setUseGravity(false); // a body, not a building
    MinimapController& map = minimap();
    map.setPlayer(&robot);
    frames(1);

    const engine::Rect frame = map.mapRect();
    const auto blocks = drawn(map.buildingColor);
    ASSERT_EQ(blocks.size(), 2u);
    // The block covers x 15 to 25 and z 20 to 40. Its north-west corner, lowest x and highest z,
    // becomes the top-left corner of the rectangle, which is then 10 by 20 pixels.
    const Vec2 nw = map.mapPoint({15, 0, 40}, frame);
    EXPECT_EQ(blocks[0], (engine::Rect{nw.x, nw.y, 10, 20}));
    EXPECT_FLOAT_EQ(blocks[1].x + blocks[1].width, frame.x + frame.width) << "cut at the edge";
    EXPECT_FLOAT_EQ(blocks[1].width, 15);
}

TEST_F(MinimapTest, WithoutAPlayerItDrawsTheMapButNoPlayerMarker) {
    MinimapController& map = minimap();
    map.corner = engine::MinimapCorner::BottomLeft;
    // A size that is not a number must neither log an error nor leave a player marker; the next
    // steps show that the map recovers once the size is valid.
    map.mapSizePixels = std::nanf("");
    frames(1);
    EXPECT_TRUE(drawn(map.playerColor).empty());
    map.mapSizePixels = 150;
    engine::SceneObject& robot = object("robot");
    // Sets the player through the registry, by operation name and with an object handle as the
    // value, so this route is covered as well as the direct call in the other tests.
    engine::registry()
        .find("MinimapController")
        ->findOperation("setPlayer")
        ->invoke(map, std::array{engine::Value{engine::ObjectHandle{robot.handle()}}});
    frames(1);
    EXPECT_EQ(map.mapRect(), (engine::Rect{16, 720 - 16 - 150, 150, 150}));
    EXPECT_TRUE(centredAt(drawn(map.playerColor), map.mapRect().center()));
    // The map still has this robot as its player. Once it is destroyed the marker must disappear
    // without an error being logged.
    world.destroy(robot);
    frames(2);
    EXPECT_TRUE(drawn(map.playerColor).empty());
    EXPECT_TRUE(errors.empty());
}

// Given an element of the HUD, the map fills its rectangle as the canvas lays it out, whatever the
// corner and the pixel size say.
TEST_F(MinimapTest, AnAreaElementGivesTheMapItsRectangle) {
    MinimapController& map = minimap();
    engine::SceneObject& hud = canvas();
    engine::SceneObject& frame = world.createObject("MinimapFrame", &hud);
    auto& rect = frame.addComponent<engine::RectTransform>();
    // Anchors and pivot in the top-right corner make the offset count from there, with y upward:
    // -10 and -20 put the right edge at 1270 and the top at 20.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = {-10, -20, 0};
    rect.sizeDelta = {120, 120};
    world.start(hud);
    // The controller keeps its 200-pixel size and default corner, so a map that ignored the area
    // would end up at (1064, 16).
    map.area = &frame;
    frames(1);
    EXPECT_EQ(map.mapRect(), (engine::Rect{1280 - 10 - 120, 20, 120, 120}));
    EXPECT_TRUE(errors.empty());
}

// Drawn in the area's place among the canvases, the map goes under a dialog's backdrop on a
// canvas above the HUD, and not through the overlay, which covers everything.
TEST_F(MinimapTest, InItsAreaTheMapIsDrawnUnderWhatTheCanvasesDrawLater) {
    MinimapController& map = minimap();
    engine::SceneObject& hud = canvas();
    engine::SceneObject& frame = world.createObject("MinimapFrame", &hud);
    // No anchors or position are set, so the element sits in the middle of the canvas: (1280 -
    // 120) / 2 = 580 and (720 - 120) / 2 = 300.
    frame.addComponent<engine::RectTransform>().sizeDelta = {120, 120};
    world.start(hud);
    engine::SceneObject& dialogs = canvas();
    dialogs.getComponent<engine::Canvas>()->sortOrder = 1;
    engine::SceneObject& backdrop = world.createObject("Backdrop", &dialogs);
    backdrop.addComponent<engine::RectTransform>().sizeDelta = {1280, 720};
    const engine::Color dim{0, 0, 0, 0.6f};
    backdrop.addComponent<engine::Image>().color = dim;
    world.start(dialogs);
    map.area = &frame;
    frames(1);

    const engine::DrawList& list = ui.sceneDrawList();
    // Finds the first command of a colour. Its place in the list is the drawing order, which lets
    // two results be compared with less-than.
    const auto at = [&](engine::Color color) {
        return std::find_if(list.begin(), list.end(),
                            [&](const DrawCommand& c) { return c.color == color; });
    };
    // Stops the test here if the map was not drawn, because the next line dereferences the result.
    ASSERT_NE(at(map.streetColor), list.end());
    EXPECT_EQ(at(map.streetColor)->rect, (engine::Rect{580, 300, 120, 120}));
    EXPECT_LT(at(map.streetColor), at(dim)) << "the backdrop comes after the map";
    EXPECT_TRUE(drawn(map.streetColor).empty()) << "nothing through the overlay";

    // The controller's object is not part of the HUD and stays active, so the map can only vanish
    // because its area is hidden.
    dialogs.setActive(false);
    hud.setActive(false);
    frames(1);
    EXPECT_EQ(at(map.streetColor), ui.sceneDrawList().end()) << "hidden with its HUD";
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace kitstest
