// The sun's shadows at each quality (discs, or the shadow map's box and casters) and the point
// lights a frame takes, from the scene walk.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "TestCity.h"

namespace rendertest {
namespace {

using namespace engine;

// Sets up a small scene of a camera, a sun, boxes and point lights, lets a RenderList walk it and
// checks which shadows and lights come out. The fixture makes the root, the tagged camera and the
// Brick material; a test adds its objects, starts the root, sets the shadow quality if it needs
// one, and then builds the list once for each frame it wants to look at. Results are read from the
// list alone, with no picture drawn. One list serves a whole test, so what a build keeps for the
// next one is tested too.
class LightingTest : public ::testing::Test {
  protected:
    LightingTest() {
        registerRenderComponents();
        Material m;
        m.name = "Brick";
        materials.add(m);
        root = &world.createObject("root");
        camera = &world.createObject("camera", root);
        camera->setTag("MainCamera");
        camera->setLocalPosition({0, 2, 0});
        // The far plane lies beyond the box at 1500 m, so when that box is missing from the
        // casters it is the shadow distance that left it out, not the view.
        camera->addComponent<Camera>().farClip = 2000;
    }
    void addSun() {
        sun = &world.createObject("sun", root);
        sun->setLocalEulerAngles({50, 30, 0});
        sun->addComponent<Light>();
    }
    // Sets castShadow itself, as the caster tests count on it; parts added straight through
    // addPart do not get it here.
    SceneObject& box(const char* name, Vec3 at, Vec3 size = {4, 4, 4}) {
        SceneObject& o = addPart(world, root, name, Primitive::Box, "Brick", at, size);
        o.getComponent<MeshRenderer>()->castShadow = true;
        return o;
    }
    Light& pointLight(const char* name, Vec3 at, float range, float intensity = 1) {
        SceneObject& o = world.createObject(name, root);
        o.setLocalPosition(at);
        Light& l = o.addComponent<Light>();
        l.type = LightType::Point;
        l.range = range;
        l.intensity = intensity;
        return l;
    }
    // Elements 12 and 14 are the x and z of a matrix's translation. Height is not compared, so two
    // casters that differ only in y would be taken for one another.
    bool isCaster(Vec3 at) const {
        return std::any_of(list.casters().begin(), list.casters().end(), [&](const Mat4& m) {
            return std::abs(m.m[12] - at.x) < 1e-3f && std::abs(m.m[14] - at.z) < 1e-3f;
        });
    }
    // Where a world point lands in the shadow map: x and y across it, z its depth, each 0..1
    // inside.
    Vec3 inMap(Vec3 point) const { return list.shadowMap().textureMatrix * point; }
    static bool isInside(Vec3 t) {
        return t.x > 0 && t.x < 1 && t.y > 0 && t.y < 1 && t.z > 0 && t.z < 1;
    }

    World world;
    MaterialLibrary materials;
    RenderList list;
    SceneObject* root = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* sun = nullptr;
};

TEST_F(LightingTest, EachShadowQualityDrawsDiscsOrAMapOrNothing) {
    addSun();
    box("ahead", {0, 2, 30});
    world.start(*root);
    struct Case {
        ShadowQuality quality;
        bool hasDiscs, hasMap;
    };
    // One list goes through all three qualities, so the last case also shows that the discs of
    // Blob are gone once Full is set.
    for (const Case c :
         {Case{ShadowQuality::Off, false, false}, Case{ShadowQuality::Blob, true, false},
          Case{ShadowQuality::Full, false, true}}) {
        list.setShadowQuality(c.quality);
        list.build(world, materials, 16.0f / 9.0f);
        EXPECT_EQ(!list.shadowBlobs().empty(), c.hasDiscs) << static_cast<int>(c.quality);
        EXPECT_EQ(list.shadowMap().isPresent, c.hasMap) << static_cast<int>(c.quality);
        EXPECT_EQ(!list.casters().empty(), c.hasMap) << static_cast<int>(c.quality);
    }
}

TEST_F(LightingTest, TheMapCoversTheViewAndTakesCastersTheCameraDoesNotSee) {
    addSun();
    box("ahead", {0, 2, 30});
    // It stands from the ground to 60 m. With the sun 50 degrees down, its shadow is 60 / tan 50,
    // about 50 m long; turned 30 degrees off the z axis, that carries it some 44 m forward, from z
    // = -40 to just past the camera at 0.
    box("behind", {0, 30, -40}, {10, 60, 10}); // a tower at the camera's back
    box("wall", {5, 2, 30}, {1, 4, 1});
    box("afar", {0, 2, 1500}); // seen, but far past the shadow distance
    world.start(*root);
    list.setShadowQuality(ShadowQuality::Full);
    list.build(world, materials, 16.0f / 9.0f);
    ASSERT_TRUE(list.shadowMap().isPresent);

    EXPECT_TRUE(isCaster({0, 2, 30}));
    EXPECT_TRUE(isCaster({0, 30, -40})) << "its shadow may reach into the view";
    EXPECT_FALSE(isCaster({0, 2, 1500}));
    // Casters are drawn by primitive, whatever their material: one run of boxes here.
    ASSERT_EQ(list.casterRuns().size(), 1u);
    EXPECT_EQ(list.casterRuns()[0].count, list.casters().size());

    for (const Vec3 seen : {Vec3{0, 0, 5}, Vec3{-20, 0, 60}, Vec3{30, 0, 100}, Vec3{0, 40, 80}})
        EXPECT_TRUE(isInside(inMap(seen))) << seen.x << " " << seen.y << " " << seen.z;
    // The map has an end: a point far along the view is outside it, though the camera still sees
    // that far.
    EXPECT_FALSE(isInside(inMap({0, 0, 900})));
    // Along the light, what is nearer the sun is nearer in the map: the tower's top shades the
    // ground under it.
    const Vec3 sunward = list.light().direction * -20.0f;
    EXPECT_LT(inMap(Vec3{0, 0, 30} + sunward).z, inMap({0, 0, 30}).z);
}

TEST_F(LightingTest, TheMapMovesByWholeTexelsAndHangsOnTheViewAlone) {
    addSun();
    box("ahead", {0, 2, 30});
    world.start(*root);
    list.setShadowQuality(ShadowQuality::Full);
    list.build(world, materials, 16.0f / 9.0f);
    // The same world point is placed in the map before and after the camera moves, so any
    // difference comes from the box alone.
    const Vec3 before = inMap({3, 0, 40});
    camera->setLocalPosition({0.37f, 2, 0.21f});
    list.build(world, materials, 16.0f / 9.0f);
    const Vec3 after = inMap({3, 0, 40});
    const float texels = static_cast<float>(list.shadowMapSize());
    // Map coordinates run 0..1, so times the map's size they count texels. A shift by part of a
    // texel would sample the casters at new places and make still shadow edges shimmer as the
    // camera moves. A box that stays where it was passes too, as zero is a whole number.
    for (const float moved : {(after.x - before.x) * texels, (after.y - before.y) * texels}) {
        EXPECT_NEAR(moved, std::round(moved), 1e-2f);
    }
    // The box hangs on the view alone, not on the views before it: a list made afresh (the
    // renderer after a lost context) draws the same shadows.
    camera->setLocalPosition({31.3f, 2, 17.9f});
    list.build(world, materials, 16.0f / 9.0f);
    RenderList fresh;
    fresh.setShadowQuality(ShadowQuality::Full);
    fresh.build(world, materials, 16.0f / 9.0f);
    // Compared exactly, without a tolerance: the same view must give the same matrix to the last
    // bit, whatever the list built earlier.
    EXPECT_TRUE(std::equal(std::begin(list.shadowMap().viewProjection.m),
                           std::end(list.shadowMap().viewProjection.m),
                           std::begin(fresh.shadowMap().viewProjection.m)));
}

TEST_F(LightingTest, TheMapIsRedrawnOnlyWhenItsBoxMovesOrACasterMovesByMoreThanAFractionOfATexel) {
    addSun();
    SceneObject& ahead = box("ahead", {0, 2, 30});
    world.start(*root);
    list.setShadowQuality(ShadowQuality::Full);
    list.build(world, materials, 16.0f / 9.0f);
    // A texel of the map, metres: its box's width over its texels.
    const float texel = 2.0f / (list.shadowMap().viewProjection.at(0, 0) *
                                static_cast<float>(list.shadowMapSize()));
    ASSERT_GT(texel, 0.2f);
    // Returns the change rather than making it, and the position is read only when the step runs,
    // so moves add up. The offset is captured by value because the parameter is gone by the time
    // the step is called.
    const auto moveBy = [&](Vec3 by) {
        return [&, by] { ahead.setLocalPosition(ahead.localPosition() + by); };
    };
    const auto placeCamera = [&](Vec3 at) { return [&, at] { camera->setLocalPosition(at); }; };
    const auto turnCamera = [&](float yaw) {
        return [&, yaw] { camera->setLocalEulerAngles({0, yaw, 0}); };
    };
    const auto still = [] {};
    struct Step {
        const char* what;
        std::function<void()> change;
        bool isStale;
    };
    // The steps are one story and their order matters: each starts from the scene and the map the
    // step before it left. Small sways are measured from where the caster stood when the map was
    // last drawn, so slow drift adds up until it counts. The still steps after a redraw let the
    // one-frame wait pass, so that the next caster change is drawn at once; changes to the
    // camera's box or the sun do not wait.
    const Step steps[] = {
        {"a still frame", still, false},
        {"the camera a few centimetres on", placeCamera({0.02f, 2, 0.03f}), false},
        {"the camera 5 m on, in the box's room", placeCamera({5, 2, 3}), false},
        {"the camera turned a degree", turnCamera(1), false},
        {"a caster swayed a tenth of a texel", moveBy({0.1f * texel, 0, 0}), false},
        {"and a tenth more, a fifth from the map's", moveBy({0, 0.1f * texel, 0}), false},
        {"and on to half a texel from the map's", moveBy({0.3f * texel, 0, 0}), true},
        {"still again", still, false},
        {"a caster grown by a texel",
         [&] {
             // The box grows about its centre, so two texels more height moves its top and its
             // bottom by one texel each.
             ahead.setLocalScale({4, 4 + 2 * texel, 4});
         },
         true},
        {"a caster turned the frame after a redraw: it waits a frame",
         [&] {
             ahead.setLocalEulerAngles({0, 20, 0});
         },
         false},
        {"and is drawn the next", still, true},
        {"still", still, false},
        {"a caster come",
         [&] {
             box("new", {-6, 2, 40});
         },
         true},
        {"still", still, false},
        {"a caster gone, its shadow with it", [&] { ahead.setActive(false); }, true},
        {"the camera 60 m on, out of the room: at once", placeCamera({60, 2, 3}), true},
        {"the camera turned round", turnCamera(180), true},
        {"the camera up 100 m: a wider view", placeCamera({60, 102, 3}), true},
        {"the sun turned",
         [&] {
             sun->setLocalEulerAngles({50, 31, 0});
         },
         true},
        {"still", still, false},
        {"shadows off", [&] { list.setShadowQuality(ShadowQuality::Off); }, false},
        {"and on again", [&] { list.setShadowQuality(ShadowQuality::Full); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        // One build stands for one frame. The build before the loop drew the first map, which is
        // why the first still step expects nothing to redraw.
        list.build(world, materials, 16.0f / 9.0f);
        EXPECT_EQ(list.isShadowMapStale(), step.isStale) << step.what;
    }
}

// From the camera at z = 0 the lights in view that burn are at z = 6, 10, 60, 61, 62 and 63; the
// four places go to the nearest, so the last two of the crowd drop out. The burnt out light at 20
// and the one 50 m behind would each come before the crowd if they were counted.
TEST_F(LightingTest, TheNearestPointLightsInViewLightTheBatchesTheyReach) {
    // A point light before the sun in the scene does not become the sun.
    pointLight("first", {0, 2, 10}, 5);
    addSun();
    box("lit", {0, 2, 12});
    // A sphere, so that it falls in another batch than the box. It lies far past the crowd's last
    // light, which ends at 63 + 3 = 66 m, while the box from z = 10 to 14 is within 5 m of both
    // near lights.
    addPart(world, root, "far", Primitive::Sphere, "Brick", {0, 2, 200}, {2, 2, 2});
    pointLight("near", {2, 2, 6}, 5);
    pointLight("out", {1, 2, 20}, 5, 0);  // burnt out
    pointLight("behind", {0, 2, -50}, 5); // outside the view
    for (int i = 0; i < 4; ++i)
        pointLight("crowd", {static_cast<float>(i), 2, 60.0f + static_cast<float>(i)}, 3);
    world.start(*root);
    list.build(world, materials, 16.0f / 9.0f);

    const Vec3 sunward = normalized(sun->forward());
    EXPECT_NEAR(list.light().direction.x, sunward.x, 1e-5f);
    EXPECT_NEAR(list.light().direction.y, sunward.y, 1e-5f);
    ASSERT_EQ(list.pointLights().size(), RenderList::kMaxPointLights);
    EXPECT_FLOAT_EQ(list.pointLights()[0].position.z, 6);
    EXPECT_FLOAT_EQ(list.pointLights()[1].position.z, 10);
    EXPECT_FLOAT_EQ(list.pointLights()[2].position.z, 60);
    EXPECT_FLOAT_EQ(list.pointLights()[3].position.z, 61);
    for (const InstanceBatch& b : list.batches()) {
        if (b.instances.empty()) continue;
        // The primitive tells the two batches apart: the box is lit, the sphere is not.
        EXPECT_EQ(b.isPointLit, b.primitive == Primitive::Box) << primitiveName(b.primitive);
    }
}

} // namespace
} // namespace rendertest
