// The scene walk: which renderers become which instanced draws, their matrices, the camera, light,
// sky and shadows.
#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "TestCity.h"

namespace rendertest {
namespace {

using namespace engine;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RenderListTest : public ::testing::Test {
  protected:
    RenderListTest() {
        registerRenderComponents();
        for (const char* name : {"Brick", "Steel"}) {
            Material m;
            m.name = name;
            materials.add(m);
        }
    }
    // The (primitive, material name) -> instance count of every batch.
    std::map<std::pair<Primitive, std::string>, size_t> batchCounts() const {
        std::map<std::pair<Primitive, std::string>, size_t> counts;
        for (const InstanceBatch& b : list.batches())
            counts[{b.primitive, materials.at(b.material).name}] += b.instances.size();
        return counts;
    }
    const InstanceBatch* findBatch(Primitive p, std::string_view material) const {
        for (const InstanceBatch& b : list.batches()) {
            if (b.primitive == p && materials.at(b.material).name == material) return &b;
        }
        return nullptr;
    }

    World world;
    MaterialLibrary materials;
    RenderList list;
};

TEST_F(RenderListTest, GroupsVisibleRenderersByPrimitiveAndMaterial) {
    SceneObject& root = world.createObject("root");
    addPart(world, &root, "a", Primitive::Box, "Brick", {0, 0, 0}, {1, 1, 1});
    addPart(world, &root, "b", Primitive::Box, "Brick", {5, 0, 0}, {1, 1, 1});
    addPart(world, &root, "c", Primitive::Box, "Steel", {0, 0, 5}, {1, 1, 1});
    SceneObject& robot =
        addPart(world, &root, "robot", Primitive::Cylinder, "Steel", {0, 2, 0}, {1, 1, 1});
    addPart(world, &robot, "arm", Primitive::Cylinder, "Steel", {1, 0, 0}, {1, 1, 1});
    addPart(world, &root, "hidden", Primitive::Sphere, "Brick", {}, {1, 1, 1}).setActive(false);
    SceneObject& hiddenParent = world.createObject("hiddenParent", &root);
    addPart(world, &hiddenParent, "underHidden", Primitive::Sphere, "Brick", {}, {1, 1, 1});
    hiddenParent.setActive(false);
    addPart(world, &root, "off", Primitive::Cone, "Brick", {}, {1, 1, 1})
        .getComponent<MeshRenderer>()
        ->setEnabled(false);
    addPart(world, &root, "plain", Primitive::Wedge, "", {}, {1, 1, 1});
    world.start(root);

    list.build(world, materials, 16.0f / 9.0f);

    const std::map<std::pair<Primitive, std::string>, size_t> expected = {
        {{Primitive::Box, "Brick"}, 2},
        {{Primitive::Box, "Steel"}, 1},
        {{Primitive::Cylinder, "Steel"}, 2},
        {{Primitive::Wedge, "Default"}, 1},
    };
    EXPECT_EQ(batchCounts(), expected);
    EXPECT_EQ(list.instanceCount(), 6u);
}

// Only what reaches into the view is drawn, nearest first; a big mesh whose centre is out of
// view but whose body crosses it stays.
TEST_F(RenderListTest, DrawsOnlyWhatTheCameraCanSeeNearestFirst) {
    SceneObject& root = world.createObject("root");
    SceneObject& eye = world.createObject("eye", &root);
    eye.setTag("MainCamera");
    eye.addComponent<Camera>().farClip = 100;
    const struct {
        const char* name;
        Vec3 at;
        Vec3 size;
        bool isDrawn;
    } cases[] = {
        {"far ahead", {0, 0, 60}, {1, 1, 1}, true},
        {"near ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far to the left", {-80, 0, 10}, {1, 1, 1}, false},
        {"beyond the far clip", {0, 0, 150}, {1, 1, 1}, false},
        {"long road from behind", {0, -2, -40}, {6, 0.1f, 100}, true},
        {"just over the edge of the view", {7, 0, 10}, {4, 4, 4}, true},
    };
    for (const auto& c : cases)
        addPart(world, &root, c.name, Primitive::Box, "Brick", c.at, c.size);
    world.start(root);

    list.build(world, materials, 1.0f);

    EXPECT_EQ(list.instanceCount(), std::size(cases));
    const InstanceBatch* batch = findBatch(Primitive::Box, "Brick");
    ASSERT_NE(batch, nullptr);
    std::vector<Vec3> drawn;
    for (const Mat4& m : batch->instances)
        drawn.push_back(m * Vec3{0, 0, 0});
    EXPECT_EQ(list.drawnInstanceCount(), drawn.size());
    for (const auto& c : cases) {
        const bool isDrawn = std::any_of(drawn.begin(), drawn.end(),
                                         [&](Vec3 p) { return length(p - c.at) < 1e-3f; });
        EXPECT_EQ(isDrawn, c.isDrawn) << c.name;
    }
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_LE(length(drawn[i - 1]), length(drawn[i])) << i;
}

// The draw order across batches follows each batch's nearest instance, and a batch marks where
// its instances turn small enough for the coarse mesh.
TEST_F(RenderListTest, BatchesGoNearestFirstAndMarkTheirFarInstances) {
    SceneObject& root = world.createObject("root");
    SceneObject& eye = world.createObject("eye", &root);
    eye.setTag("MainCamera");
    eye.addComponent<Camera>().farClip = 900;
    addPart(world, &root, "ground", Primitive::Box, "Brick", {0, -1, 300}, {400, 1, 400});
    for (float z : {400.0f, 8.0f, 30.0f, 600.0f})
        addPart(world, &root, "tree", Primitive::Sphere, "Steel", {0, 0, z}, {2, 2, 2});
    addPart(world, &root, "lamp", Primitive::Cylinder, "Steel", {1, 0, 20}, {0.3f, 4, 0.3f});
    world.start(root);

    list.build(world, materials, 1.0f);

    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].primitive, Primitive::Sphere);
    EXPECT_EQ(list.batches()[1].primitive, Primitive::Cylinder);
    EXPECT_EQ(list.batches()[2].primitive, Primitive::Box)
        << "the ground, whose middle is far, goes last";
    // A tree's bounding radius is about 3.5 m: within 140 m it keeps every facet.
    const InstanceBatch& trees = list.batches()[0];
    ASSERT_EQ(trees.instances.size(), 4u);
    EXPECT_EQ(trees.farFrom, 2u);
    EXPECT_EQ(list.batches()[1].farFrom, 1u);
}

// A mirrored part turns its faces' winding over, so it is drawn apart from its unmirrored twins.
TEST_F(RenderListTest, MirroredPartsGetTheirOwnBatch) {
    SceneObject& root = world.createObject("root");
    addPart(world, &root, "left wing", Primitive::Wedge, "Brick", {-2, 0, 0}, {-1, 1, 1});
    addPart(world, &root, "right wing", Primitive::Wedge, "Brick", {2, 0, 0}, {1, 1, 1});
    addPart(world, &root, "turned twice", Primitive::Wedge, "Brick", {0, 0, 2}, {-1, -1, 1});
    world.start(root);

    list.build(world, materials, 1.0f);

    ASSERT_EQ(list.batches().size(), 2u);
    for (const InstanceBatch& b : list.batches()) {
        ASSERT_EQ(b.instances.size(), b.isMirrored ? 1u : 2u);
        if (b.isMirrored) expectNear(b.instances[0] * Vec3{0, 0, 0}, {-2, 0, 0});
    }
}

TEST_F(RenderListTest, InstanceMatricesPlaceEachPartWhereItsObjectIs) {
    SceneObject& root = world.createObject("root");
    root.setLocalPosition({10, 0, -4});
    root.setLocalEulerAngles({0, 90, 0});
    root.setLocalScale({2, 2, 2});
    SceneObject& child = addPart(world, &root, "child", Primitive::Box, "Brick", {1, 1, 0},
                                 {1, 3, 0.5f}, {0, 0, 30});
    world.start(root);

    list.build(world, materials, 1.0f);

    const InstanceBatch* batch = findBatch(Primitive::Box, "Brick");
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->instances.size(), 1u);
    const Mat4& model = batch->instances[0];
    // The unit box's corners land where the object's own transform puts them.
    for (Vec3 corner : {Vec3{0.5f, 0.5f, 0.5f}, Vec3{-0.5f, 0.5f, -0.5f}, Vec3{0, 0, 0}}) {
        expectNear(model * corner, child.transformPoint(corner));
    }
    // By hand: the parent turns local +X to world -Z and doubles everything.
    expectNear(model * Vec3{0, 0, 0}, {10, 2, -6});
}

TEST_F(RenderListTest, BatchesMatchChangesMadeBetweenFrames) {
    SceneObject& root = world.createObject("root");
    SceneObject& part =
        addPart(world, &root, "part", Primitive::Box, "Brick", {0, 0, 0}, {1, 1, 1});
    world.start(root);
    list.build(world, materials, 1.0f);
    ASSERT_NE(findBatch(Primitive::Box, "Brick"), nullptr);
    const Mat4* storage = list.batches()[0].instances.data();

    // A material set swapped at run time moves the part to the other batch.
    part.getComponent<MeshRenderer>()->setMaterial("Steel");
    part.setLocalPosition({3, 0, 0});
    list.build(world, materials, 1.0f);
    EXPECT_EQ(findBatch(Primitive::Box, "Brick"), nullptr);
    const InstanceBatch* steel = findBatch(Primitive::Box, "Steel");
    ASSERT_NE(steel, nullptr);
    expectNear(steel->instances[0] * Vec3{0, 0, 0}, {3, 0, 0});
    // Each batch keeps its own array from frame to frame, whatever the draw order did to the
    // slots: back in brick, the part is in the array brick had, not in a new one.
    part.getComponent<MeshRenderer>()->setMaterial("Brick");
    list.build(world, materials, 1.0f);
    ASSERT_NE(findBatch(Primitive::Box, "Brick"), nullptr);
    EXPECT_EQ(findBatch(Primitive::Box, "Brick")->instances.data(), storage);
}

// A copy destroyed and spawned again is drawn where the new copy stands, in its template's
// material, in the array its batch had: nothing of the old copy's draw is left.
TEST_F(RenderListTest, ASpawnAfterADestroyIsDrawnAfresh) {
    World prototypes(true);
    SceneObject& crate =
        addPart(prototypes, nullptr, "crate", Primitive::Box, "Brick", {}, {1, 1, 1});
    const Template tmpl("crate", crate.handle());
    SceneObject& first = world.spawn(tmpl, {4, 0, 0}, Quat::identity());
    list.build(world, materials, 1.0f);
    const Mat4* storage = findBatch(Primitive::Box, "Brick")->instances.data();
    first.getComponent<MeshRenderer>()->setMaterial("Steel");
    list.build(world, materials, 1.0f);
    ASSERT_NE(findBatch(Primitive::Box, "Steel"), nullptr);
    world.destroy(first);
    world.flushDestruction();
    list.build(world, materials, 1.0f);
    EXPECT_TRUE(list.batches().empty());

    world.spawn(tmpl, {-4, 0, 0}, Quat::identity());
    list.build(world, materials, 1.0f);
    EXPECT_EQ(findBatch(Primitive::Box, "Steel"), nullptr);
    const InstanceBatch* brick = findBatch(Primitive::Box, "Brick");
    ASSERT_NE(brick, nullptr);
    ASSERT_EQ(brick->instances.size(), 1u);
    expectNear(brick->instances[0] * Vec3{0, 0, 0}, {-4, 0, 0});
    EXPECT_EQ(brick->instances.data(), storage);
}

TEST_F(RenderListTest, MissingMaterialIsDrawnInTheFallbackAndReportedOnce) {
    LogCapture log;
    SceneObject& root = world.createObject("root");
    addPart(world, &root, "a", Primitive::Box, "NoSuchPaint", {}, {1, 1, 1});
    addPart(world, &root, "b", Primitive::Sphere, "NoSuchPaint", {}, {1, 1, 1});
    world.start(root);

    list.build(world, materials, 1.0f);
    list.build(world, materials, 1.0f);

    ASSERT_EQ(list.batches().size(), 2u);
    for (const InstanceBatch& b : list.batches())
        EXPECT_EQ(b.material, 0);
    EXPECT_EQ(log.countContaining("NoSuchPaint"), 1);
}

TEST_F(RenderListTest, MainCameraTagWinsAndItsViewProjectsAheadToTheCentre) {
    SceneObject& root = world.createObject("root");
    SceneObject& other = world.createObject("other", &root);
    other.addComponent<Camera>();
    SceneObject& main = world.createObject("main", &root);
    main.setTag("MainCamera");
    main.setLocalPosition({5, 2, 0});
    main.setLocalEulerAngles({0, 90, 0}); // looking along world +X
    Camera& camera = main.addComponent<Camera>();
    camera.fieldOfView = 40;
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    world.start(root);

    list.build(world, materials, 2.0f);

    EXPECT_TRUE(list.camera().isFromScene);
    EXPECT_EQ(list.camera().clearColor, camera.backgroundColor);
    const Vec3 ahead = list.camera().viewProjection * Vec3{25, 2, 0};
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    // A point up the edge of the 40 degree view lands on the top of the screen.
    const Vec3 top = list.camera().viewProjection * Vec3{25, 2 + 20 * std::tan(20 * kPi / 180), 0};
    EXPECT_NEAR(top.y, 1, 1e-3f);
}

TEST_F(RenderListTest, NonsenseCameraSettingsStillGiveAFiniteView) {
    SceneObject& root = world.createObject("root");
    root.setTag("MainCamera");
    Camera& camera = root.addComponent<Camera>();
    camera.fieldOfView = 0;
    camera.nearClip = -1;
    camera.farClip = std::nanf("");
    world.start(root);

    list.build(world, materials, 0.0f);

    for (float v : list.camera().viewProjection.m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(RenderListTest, LightShadowsAndSkyComeFromTheirComponents) {
    SceneObject& root = world.createObject("root");
    SceneObject& sun = world.createObject("sun", &root);
    sun.setLocalEulerAngles({90, 0, 0}); // straight down
    Light& light = sun.addComponent<Light>();
    light.intensity = 0.5f;
    light.color = {1, 0.8f, 0.6f, 1};
    light.groundHeight = 1;
    Skybox& sky = world.createObject("sky", &root).addComponent<Skybox>();
    ASSERT_TRUE(sky.setFloat("_Rotation", 90));
    EXPECT_FALSE(sky.setFloat("_NoSuchThing", 1));
    EXPECT_FLOAT_EQ(sky.getFloat("_Rotation"), 90);

    auto shadowed = [&](const char* name, Vec3 at) {
        addPart(world, &root, name, Primitive::Box, "Brick", at, {2, 1, 4})
            .getComponent<MeshRenderer>()
            ->castShadow = true;
    };
    shadowed("low", {3, 2, 7});
    shadowed("high", {0, 200, 0});  // far above: no disc
    shadowed("buried", {0, -5, 0}); // under the ground: no disc
    world.start(root);

    list.build(world, materials, 1.0f);

    expectNear(list.light().direction, {0, -1, 0});
    EXPECT_EQ(list.light().color, (Color{0.5f, 0.4f, 0.3f, 1}));
    ASSERT_EQ(list.shadowBlobs().size(), 1u);
    const ShadowBlob& blob = list.shadowBlobs()[0];
    expectNear(blob.centre, {3, 1, 7});
    EXPECT_GT(blob.radius, 2.0f); // covers the box's longer side
    EXPECT_GT(blob.strength, 0.5f);
    EXPECT_LT(blob.strength, 1.0f); // a metre up already fades it a little

    ASSERT_TRUE(list.sky().isPresent);
    EXPECT_NEAR(list.sky().rotationRadians, kPi / 2, 1e-5f);
    // The sun sits opposite the light's travel, overhead here, and a straight-down light stays put
    // when the sky turns.
    expectNear(list.sky().sunDirection, {0, 1, 0});
}

// Every emitter's particles in one instance array, whatever their blending, in the scene's order;
// those that cannot reach the view are left out.
TEST_F(RenderListTest, EveryParticleInViewIsOneInstanceOfOneDraw) {
    SceneObject& root = world.createObject("root");
    root.setTag("MainCamera");
    root.addComponent<Camera>();
    const auto addEmitter = [&](const char* name, Vec3 at, int count, bool isAdditive) {
        SceneObject& fx = world.createObject(name, &root);
        fx.setLocalPosition(at);
        auto& emitter = fx.addComponent<ParticleEmitter>();
        emitter.burstCount = count;
        emitter.speed = 0;
        emitter.startSize = emitter.endSize = 2;
        emitter.startColor = emitter.endColor = {1, 0.5f, 0.25f, 0.5f};
        emitter.additive = isAdditive;
        return &fx;
    };
    addEmitter("fire", {0, 0, 10}, 3, true);
    SceneObject* smoke = addEmitter("smoke", {2, 0, 20}, 2, false);
    addEmitter("behind", {0, 0, -10}, 4, true);
    // Its centre is off the view's right edge, but its square reaches into it.
    addEmitter("edge", {6.5f, 0, 10}, 1, true);
    addEmitter("off", {20, 0, 10}, 5, true);
    world.start(root);

    struct Expected {
        Vec3 centre;
        float alpha; // an additive particle's is 0
    };
    const auto check = [&](std::vector<Expected> expected) {
        list.build(world, materials, 1.0f);
        const std::span<const ParticleInstance> particles = list.particles();
        ASSERT_EQ(particles.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const ParticleInstance& p = particles[i];
            SCOPED_TRACE(i);
            expectNear({p.x, p.y, p.z}, expected[i].centre);
            EXPECT_EQ(p.halfSize, 1.0f);
            EXPECT_NEAR(p.a, expected[i].alpha, 1e-6f);
            EXPECT_NEAR(p.r, 0.5f, 1e-6f); // premultiplied
            EXPECT_NEAR(p.b, 0.125f, 1e-6f);
        }
    };
    const Expected fire{{0, 0, 10}, 0}, edge{{6.5f, 0, 10}, 0}, smoked{{2, 0, 20}, 0.5f};
    check({fire, fire, fire, smoked, smoked, edge});

    // Destroyed during the frame, the smoke is still drawn in it (destruction takes effect at the
    // frame's end), and gone from the next.
    world.destroy(*smoke);
    check({fire, fire, fire, smoked, smoked, edge});
    world.flushDestruction();
    check({fire, fire, fire, edge});
}

} // namespace
} // namespace rendertest
