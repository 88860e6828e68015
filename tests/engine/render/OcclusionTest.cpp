// The occlusion buffer and the scene walk's use of it: what a nearer wall hides is left out, and
// whatever might show (peeking out, crossing the near plane, partly off the screen) is kept.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestCity.h"
#include "engine/render/OcclusionBuffer.h"

namespace rendertest {
namespace {

using namespace engine;

constexpr float kAspect = 16.0f / 9.0f;

// The eye at the origin looking along +Z, 60 degrees high, as a scene's default camera.
Mat4 viewProjection() {
    return Mat4::perspective(60, kAspect, 0.3f, 1000) * Mat4::view({0, 0, 0}, Quat::identity());
}

Mat4 box(Vec3 centre, Vec3 size) {
    return Mat4::trs(centre, Quat::identity(), size);
}

constexpr Vec3 kHalf{0.5f, 0.5f, 0.5f};

class OcclusionBufferTest : public ::testing::Test {
  protected:
    OcclusionBufferTest() { buffer.begin(viewProjection()); }
    OcclusionBuffer buffer;
};

// A wall 10 m wide and 6 m high, its front face 19 m ahead: it covers the middle of the view.
const Mat4 kWall = box({0, 0, 20}, {10, 6, 2});

TEST_F(OcclusionBufferTest, ABoxBehindANearerWallIsHidden) {
    ASSERT_TRUE(buffer.addBox(kWall));
    EXPECT_GT(buffer.coveredCellCount(), 0);
    EXPECT_TRUE(buffer.isHidden(box({0, 0, 40}, {2, 2, 2}), kHalf));
    EXPECT_TRUE(buffer.isHidden(box({-2, 1, 300}, {3, 3, 3}), kHalf))
        << "far behind, off the middle";
    // A sphere or a tree fits the same box: the capsule, two units tall, is tested as one.
    EXPECT_TRUE(buffer.isHidden(box({0, 0, 40}, {2, 1, 2}), {0.5f, 1.0f, 0.5f}));
}

TEST_F(OcclusionBufferTest, ABoxPeekingOutBesideOrAboveTheWallIsKept) {
    ASSERT_TRUE(buffer.addBox(kWall));
    // Its right side reaches beyond the wall's edge as seen from the eye (12/39 against 5/19).
    EXPECT_FALSE(buffer.isHidden(box({11, 0, 40}, {2, 2, 2}), kHalf));
    // Tall enough to rise over the wall's top edge (10/39 against 3/19).
    EXPECT_FALSE(buffer.isHidden(box({0, 0, 40}, {2, 20, 2}), kHalf));
    // In front of the wall, or flush against its face, it shows.
    EXPECT_FALSE(buffer.isHidden(box({0, 0, 10}, {2, 2, 2}), kHalf));
    EXPECT_FALSE(buffer.isHidden(box({0, 0, 18.5f}, {2, 2, 1}), kHalf))
        << "touching the wall's front face";
    // The wall never hides itself.
    EXPECT_FALSE(buffer.isHidden(kWall, kHalf));
}

TEST_F(OcclusionBufferTest, ABoxCrossingTheNearPlaneIsKeptAndDoesNotOcclude) {
    ASSERT_TRUE(buffer.addBox(kWall));
    const Mat4 atTheEye = box({0, 0, 0.2f}, {1, 1, 1});
    EXPECT_FALSE(buffer.isHidden(atTheEye, kHalf));
    // A long box from behind the eye to beyond the wall, inside the wall's outline on screen.
    const Mat4 fromBehind = box({0, 0, 30}, {0.5f, 0.5f, 80});
    EXPECT_FALSE(buffer.isHidden(fromBehind, kHalf));

    OcclusionBuffer other;
    other.begin(viewProjection());
    EXPECT_FALSE(other.addBox(atTheEye));
    EXPECT_FALSE(other.addBox(box({0, 0, 0}, {50, 50, 50}))) << "the eye inside a box";
    EXPECT_EQ(other.coveredCellCount(), 0);
    EXPECT_FALSE(other.isHidden(box({0, 0, 40}, {2, 2, 2}), kHalf));
}

TEST_F(OcclusionBufferTest, ABoxPartlyOffTheScreenIsKeptWhollyOffIsNot) {
    // A wall over the whole view, 19 m ahead.
    ASSERT_TRUE(buffer.addBox(box({0, 0, 20}, {200, 100, 2})));
    // 100 m ahead the view is about 102.6 m either side of the middle.
    EXPECT_TRUE(buffer.isHidden(box({90, 0, 100}, {4, 4, 4}), kHalf))
        << "behind the wall, on the screen";
    EXPECT_FALSE(buffer.isHidden(box({102, 0, 100}, {4, 4, 4}), kHalf))
        << "behind the wall, across the edge";
    EXPECT_FALSE(buffer.isHidden(box({0, 58, 100}, {4, 4, 4}), kHalf)) << "across the top edge";
    EXPECT_TRUE(buffer.isHidden(box({120, 0, 100}, {4, 4, 4}), kHalf)) << "wholly off the screen";
}

TEST_F(OcclusionBufferTest, NothingIsHiddenWhereNoOccluderStands) {
    ASSERT_TRUE(buffer.addBox(box({-20, 0, 30}, {6, 6, 2}))); // off to the left
    EXPECT_FALSE(buffer.isHidden(box({0, 0, 60}, {2, 2, 2}), kHalf));
    // A wall seen exactly edge on (the eye in the plane of its side faces) is not used.
    OcclusionBuffer other;
    other.begin(viewProjection());
    EXPECT_FALSE(other.addBox(box({0, 0, 30}, {6, 6, 0})));
}

TEST_F(OcclusionBufferTest, TheGroundShowsOnlyWhereNoWallStandsInFrontOfIt) {
    // The ground reaches behind the eye: isHidden cannot judge it, visibleCells can.
    const Mat4 ground = box({0, -2, 0}, {1000, 1, 1000}); // its top 1.5 m below the eye
    EXPECT_FALSE(buffer.isHidden(ground, kHalf));
    const OcclusionBuffer::CellRect open = buffer.visibleCells(ground);
    EXPECT_EQ(open.x0, 0);
    EXPECT_EQ(open.x1, buffer.width());
    EXPECT_EQ(open.y0, 0);
    EXPECT_NEAR(open.y1, buffer.height() / 2, 1) << "up to the horizon";

    // A wall over the whole view 19 m ahead leaves the ground only between it and the eye:
    // below 1.5 / 19 of the view's half height of tan 30 degrees.
    ASSERT_TRUE(buffer.addBox(box({0, 0, 20}, {200, 100, 2})));
    const OcclusionBuffer::CellRect beforeTheWall = buffer.visibleCells(ground);
    EXPECT_EQ(beforeTheWall.x0, 0);
    EXPECT_EQ(beforeTheWall.x1, buffer.width());
    EXPECT_EQ(beforeTheWall.y0, 0);
    const float edge =
        (1.0f - 1.5f / 19.0f / std::tan(0.5236f)) * 0.5f * static_cast<float>(buffer.height());
    EXPECT_GE(static_cast<float>(beforeTheWall.y1), edge);
    EXPECT_LE(static_cast<float>(beforeTheWall.y1), edge + 2);
    // Ground that starts beyond the wall does not show at all.
    EXPECT_TRUE(buffer.visibleCells(box({0, -2, 515}, {1000, 1, 970})).isEmpty());
}

TEST_F(OcclusionBufferTest, ABoxReachingBeyondTheFarPlaneDoesNotOcclude) {
    // The view cuts it off at 1000 m, and what lies behind the cut shows through.
    EXPECT_FALSE(buffer.addBox(box({0, 0, 1000}, {400, 400, 20})));
    EXPECT_EQ(buffer.coveredCellCount(), 0);
    EXPECT_TRUE(buffer.addBox(box({0, 0, 900}, {400, 400, 20})));
}

// Each uncovered cell lies in one of the areas, and each row of an area has an uncovered cell.
void expectAreasHoldTheUncoveredCells(const OcclusionBuffer& buffer, int strip) {
    std::vector<OcclusionBuffer::CellRect> areas;
    buffer.uncoveredAreas(strip, areas);
    for (int y = 0; y < buffer.height(); ++y) {
        for (int x = 0; x < buffer.width(); ++x) {
            const auto holds = [&](const OcclusionBuffer::CellRect& r) {
                return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
            };
            const auto count = std::count_if(areas.begin(), areas.end(), holds);
            EXPECT_LE(count, 1) << "cell " << x << ", " << y << " in two areas";
            if (buffer.depthAt(x, y) <= 0.0f) {
                EXPECT_EQ(count, 1) << "uncovered cell " << x << ", " << y;
            }
        }
    }
    for (const OcclusionBuffer::CellRect& r : areas) {
        EXPECT_LE(r.x1 - r.x0, strip);
        for (int y = r.y0; y < r.y1; ++y) {
            bool isOpen = false;
            for (int x = r.x0; x < r.x1; ++x)
                isOpen = isOpen || buffer.depthAt(x, y) <= 0.0f;
            EXPECT_TRUE(isOpen) << "row " << y << " of the area from column " << r.x0
                                << " is covered";
        }
    }
}

TEST_F(OcclusionBufferTest, TheUncoveredAreasHoldEveryCellNoOccluderCovers) {
    std::vector<OcclusionBuffer::CellRect> areas;
    buffer.uncoveredAreas(10, areas);
    ASSERT_EQ(areas.size(), 16u) << "one a strip, the buffer's full height, with nothing drawn";
    EXPECT_EQ(areas.back().x0, 150);
    EXPECT_EQ(areas.back().x1, 160);
    EXPECT_EQ(areas.back().y1, buffer.height());

    // The wall, and a tower at the left that spans the buffer's height: the strips it fills have
    // no area, those across the wall's middle two.
    ASSERT_TRUE(buffer.addBox(kWall));
    ASSERT_TRUE(buffer.addBox(box({-20, 0, 25}, {12, 200, 4})));
    for (int strip : {1, 10, 7, 160})
        expectAreasHoldTheUncoveredCells(buffer, strip);
    buffer.uncoveredAreas(10, areas);
    const auto inColumn = [&](int x) {
        return std::count_if(areas.begin(), areas.end(), [x](const OcclusionBuffer::CellRect& r) {
            return x >= r.x0 && x < r.x1;
        });
    };
    EXPECT_EQ(inColumn(80), 2) << "above and below the wall";
    EXPECT_EQ(inColumn(120), 1) << "beside the wall, the strip's full height";
    EXPECT_EQ(inColumn(15), 0)
        << "the tower, from the left edge to a fifth of the width, fills the strip";
}

class OcclusionListTest : public ::testing::Test {
  protected:
    OcclusionListTest() {
        registerRenderComponents();
        Material brick;
        brick.name = "Brick";
        materials.add(brick);
    }
    bool isDrawn(Vec3 centre) const {
        for (const InstanceBatch& b : list.batches()) {
            for (const Mat4& m : b.instances) {
                if (length(m * Vec3{0, 0, 0} - centre) < 1e-3f) return true;
            }
        }
        return false;
    }

    World world;
    MaterialLibrary materials;
    RenderList list;
};

// The scene walk: a building hides what stands behind it; the rest is drawn as before.
TEST_F(OcclusionListTest, TheSceneWalkLeavesOutWhatANearerBuildingHides) {
    SceneObject& root = world.createObject("root");
    SceneObject& eye = world.createObject("eye", &root);
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    addPart(world, &root, "building", Primitive::Box, "Brick", {0, 0, 20}, {10, 6, 2});
    addPart(world, &root, "hidden", Primitive::Box, "Brick", {0, 0, 40}, {2, 2, 2});
    addPart(world, &root, "hidden tree", Primitive::Sphere, "Brick", {1, 0, 60}, {3, 3, 3});
    addPart(world, &root, "peeking", Primitive::Box, "Brick", {11, 0, 40}, {2, 2, 2});
    addPart(world, &root, "at the eye", Primitive::Box, "Brick", {0, 0, 0.2f}, {1, 1, 1});
    world.start(root);

    list.build(world, materials, kAspect);

    EXPECT_EQ(list.instanceCount(), 5u);
    EXPECT_EQ(list.occluderCount(), 3u) << "the building and the two 2 m boxes; not the 1 m one";
    EXPECT_EQ(list.occludedInstanceCount(), 2u);
    EXPECT_EQ(list.drawnInstanceCount(), 3u);
    EXPECT_TRUE(isDrawn({0, 0, 20}));
    EXPECT_FALSE(isDrawn({0, 0, 40}));
    EXPECT_FALSE(isDrawn({1, 0, 60}));
    EXPECT_TRUE(isDrawn({11, 0, 40}));
    EXPECT_TRUE(isDrawn({0, 0, 0.2f}));
}

// The sky is cut to where no building covers the screen, in at most four draws; without buildings
// it takes the whole screen, and without a sky there is nothing to cut.
TEST_F(OcclusionListTest, TheSkyIsDrawnOnlyWhereNoBuildingCoversTheScreen) {
    SceneObject& root = world.createObject("root");
    SceneObject& eye = world.createObject("eye", &root);
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    world.start(root);
    list.build(world, materials, kAspect);
    EXPECT_TRUE(list.skyArea().empty()) << "no sky in the scene";

    world.createObject("sky", &root).addComponent<Skybox>();
    list.build(world, materials, kAspect);
    ASSERT_EQ(list.skyArea().size(), 1u);
    EXPECT_TRUE(list.skyArea()[0].isWhole());

    // A row of towers across the whole view, up to a little above its middle.
    addPart(world, &root, "towers", Primitive::Box, "Brick", {0, -8, 20}, {100, 22, 2});
    list.build(world, materials, kAspect);
    ASSERT_FALSE(list.skyArea().empty());
    EXPECT_LE(list.skyArea().size(), 4u);
    const auto holds = [&](float x, float y) {
        return std::any_of(list.skyArea().begin(), list.skyArea().end(), [&](const ScreenRect& r) {
            return x >= r.left && x < r.right && y >= r.bottom && y < r.top;
        });
    };
    EXPECT_FALSE(holds(0.5f, 0.5f)) << "the middle of the towers";
    EXPECT_FALSE(holds(0.05f, 0.2f)) << "their foot";
    EXPECT_TRUE(holds(0.5f, 0.9f)) << "above them";
    EXPECT_TRUE(holds(0.05f, 0.9f)) << "above them at the side";
}

} // namespace
} // namespace rendertest
