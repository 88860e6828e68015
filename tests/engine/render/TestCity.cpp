// The renderer tests' city: laid out so every kind of thing the renderer draws is in view.
#include "TestCity.h"

namespace rendertest {

using namespace engine;

// The sink holds a pointer to this object, so the capture has to stay at one address for as long
// as it is registered. Only Error lines are kept, each copied into a string because the view
// belongs to the caller.
LogCapture::LogCapture()
    : sinkId(addLogSink([this](LogLevel level, std::string_view line) {
          if (level == LogLevel::Error) lines.emplace_back(line);
      })) {}

// Unregistering here keeps a later log line from reaching the callback after the object it points
// to is gone.
LogCapture::~LogCapture() {
    removeLogSink(sinkId);
}

// Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
// text matches every line.
int LogCapture::countContaining(std::string_view text) const {
    int n = 0;
    for (const std::string& l : lines)
        n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Position, scale and angles are relative to the parent, so under a scaled parent they are
// fractions of its size. A null parent makes a root object. Nothing is started here: the caller
// starts the tree once it is complete.
SceneObject& addPart(World& world, SceneObject* parent, std::string_view name, Primitive mesh,
                     std::string_view material, Vec3 position, Vec3 scale, Vec3 euler) {
    SceneObject& o = world.createObject(name, parent);
    o.setLocalPosition(position);
    o.setLocalScale(scale);
    o.setLocalEulerAngles(euler);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setMaterial(material);
    return o;
}

namespace {

// The robot's own object keeps unit scale, so the offsets below are in metres and one position and
// yaw carry the whole figure. Parts stack from the soles at y 0: the foot reaches 0.3, the leg
// spans 0.2 to 1.8, the hips 1.8 to 2.2, the torso 2.2 to 3.8.
SceneObject& buildRobot(World& world, SceneObject* parent, Vec3 at) {
    SceneObject& robot = world.createObject("robot", parent);
    robot.setLocalPosition(at);
    // Turns the robot's +z side, where chest and visor sit, back towards the city's camera at
    // negative z.
    robot.setLocalEulerAngles({0, 200, 0});
    SceneObject& body =
        addPart(world, &robot, "torso", Primitive::Box, "Yellow", {0, 3.0f, 0}, {1.8f, 1.6f, 1.0f});
    body.getComponent<MeshRenderer>()->castShadow = true;
    addPart(world, &robot, "chest", Primitive::Box, "RobotJoint", {0, 3.1f, 0.45f},
            {1.2f, 0.8f, 0.2f});
    addPart(world, &robot, "head", Primitive::Box, "Yellow", {0, 4.25f, 0}, {0.9f, 0.7f, 0.8f});
    // The head's front is at z 0.4 and the visor spans 0.33 to 0.43, so it stands out by 0.03
    // instead of sharing the face's plane.
    addPart(world, &robot, "visor", Primitive::Box, "Visor", {0, 4.3f, 0.38f}, {0.7f, 0.18f, 0.1f});
    addPart(world, &robot, "hips", Primitive::Box, "RobotJoint", {0, 2.0f, 0}, {1.3f, 0.4f, 0.8f});
    for (float side : {-1.0f, 1.0f}) {
        addPart(world, &robot, "shoulder", Primitive::Sphere, "RobotJoint",
                {side * 1.15f, 3.55f, 0}, {0.6f, 0.6f, 0.6f});
        addPart(world, &robot, "arm", Primitive::Box, "Yellow", {side * 1.25f, 2.7f, 0},
                {0.45f, 1.4f, 0.5f}, {0, 0, side * 8});
        addPart(world, &robot, "fist", Primitive::Box, "RobotJoint", {side * 1.35f, 1.85f, 0},
                {0.5f, 0.4f, 0.5f});
        addPart(world, &robot, "leg", Primitive::Box, "RobotMetal", {side * 0.4f, 1.0f, 0},
                {0.5f, 1.6f, 0.6f});
        addPart(world, &robot, "foot", Primitive::Wedge, "Yellow", {side * 0.4f, 0.15f, 0.15f},
                {0.6f, 0.3f, 0.9f}, {0, 180, 0});
    }
    return robot;
}

} // namespace

// Components are registered before any is added, and the root is started only when the whole tree
// stands. The returned pointers refer to objects the world holds, so they must not be used after
// it.
TestCity buildTestCity(World& world) {
    registerRenderComponents();
    TestCity city;
    SceneObject& root = world.createObject("City");
    city.root = &root;

    SceneObject& sun = world.createObject("Sun", &root);
    sun.setLocalEulerAngles({50, -35, 0});
    sun.addComponent<Light>();
    SceneObject& sky = world.createObject("Sky", &root);
    sky.addComponent<Skybox>().setFloat("_Rotation", 30);

    // The ground's top is at y 0, the cross street's at 0.015 and the avenue's at 0.02: distinct
    // heights keep the surfaces from flickering where they overlap.
    addPart(world, &root, "ground", Primitive::Box, "Grass", {0, -0.5f, 0}, {400, 1, 400});
    addPart(world, &root, "avenue", Primitive::Box, "Road", {0, 0.01f, 40}, {12, 0.02f, 200});
    addPart(world, &root, "crossStreet", Primitive::Box, "Road", {0, 0.005f, 30}, {12, 0.02f, 200},
            {0, 90, 0});
    for (float side : {-1.0f, 1.0f}) {
        addPart(world, &root, "walk", Primitive::Box, "Sidewalk", {side * 8.5f, 0.1f, 40},
                {5, 0.2f, 200});
    }

    const char* palettes[] = {"BuildingCream", "BuildingSky", "BuildingMint", "BuildingSand",
                              "BuildingSlate"};
    int n = 0;
    for (int row = 0; row < 6; ++row) {
        for (float side : {-1.0f, 1.0f}) {
            const float z = 14.0f + static_cast<float>(row) * 16.0f;
            // Varied but repeatable heights from 10 to 34 in steps of 6: row 1 gives 7 % 5 = 2, so
            // 22, on the left and 10 % 5 = 0, so 10, on the right.
            const float height =
                10.0f + static_cast<float>((row * 7 + (side > 0 ? 3 : 0)) % 5) * 6.0f;
            // The counter advances before the landmark's slot is skipped, so the first building
            // made takes the second palette entry.
            const char* material = palettes[n++ % 5];
            if (row == 0 && side < 0) continue; // the landmark stands here
            SceneObject& b = addPart(world, &root, "building", Primitive::Box, material,
                                     {side * 20.0f, height * 0.5f, z}, {14, height, 12});
            // In the building's scaled space 0.5 is its top face, so the roof follows any height;
            // 0.9 of the 14 m width is 12.6 m.
            addPart(world, &b, "roof", Primitive::Box, "Roof", {0, 0.5f, 0}, {0.9f, 0.03f, 0.9f});
        }
    }
    city.landmark = &addPart(world, &root, "landmark", Primitive::Box, "BuildingCoral",
                             {-20, 17, 14}, {14, 34, 12});
    // Centred at 0.6 with height 0.2, the cone's base is at 0.5, right on the landmark's top, and
    // it rises 0.2 * 34 = 6.8 m.
    addPart(world, city.landmark, "spire", Primitive::Cone, "Roof", {0, 0.6f, 0},
            {0.4f, 0.2f, 0.4f});

    for (int i = 0; i < 5; ++i) {
        const float z = 8.0f + static_cast<float>(i) * 14.0f;
        for (float side : {-1.0f, 1.0f}) {
            // An unscaled parent lets trunk and crown keep their own proportions. The crown starts
            // at 1.6, below the trunk's top at 2.0, so no gap shows.
            SceneObject& tree = world.createObject("tree", &root);
            tree.setLocalPosition({side * 10.5f, 0, z});
            addPart(world, &tree, "trunk", Primitive::Cylinder, "Trunk", {0, 1.0f, 0},
                    {0.35f, 2.0f, 0.35f});
            SceneObject& crown = addPart(world, &tree, "crown", Primitive::Sphere, "Tree",
                                         {0, 2.8f, 0}, {2.2f, 2.4f, 2.2f});
            crown.getComponent<MeshRenderer>()->castShadow = true;
        }
    }
    SceneObject& car =
        addPart(world, &root, "car", Primitive::Box, "Blue", {-3, 0.7f, 22}, {2, 0.8f, 4});
    car.getComponent<MeshRenderer>()->castShadow = true;
    // Cabin and wheels use fractions of the 2 x 0.8 x 4 body: the wheels' x of 0.5 is its side, 1
    // m from the middle.
    addPart(world, &car, "cabin", Primitive::Box, "Glass", {0, 0.8f, -0.05f}, {0.85f, 0.8f, 0.55f});
    for (float x : {-0.5f, 0.5f}) {
        for (float z : {-0.32f, 0.32f}) {
            addPart(world, &car, "wheel", Primitive::Cylinder, "Tyre", {x, -0.45f, z},
                    {0.35f, 0.2f, 0.7f}, {0, 0, 90});
        }
    }

    city.robot = &buildRobot(world, &root, {2.5f, 0, 12});

    SceneObject& camera = world.createObject("Main Camera", &root);
    camera.setTag("MainCamera");
    camera.setLocalPosition({-2, 7, -6});
    camera.setLocalEulerAngles({12, 10, 0});
    camera.addComponent<Camera>().fieldOfView = 60;
    city.camera = &camera;

    world.start(root);
    return city;
}

} // namespace rendertest
