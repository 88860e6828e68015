// The skins: the robot's body and rig, the snake's and the bike's colour sets, from the stored
// "Robot".
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/BikeMaterial.h"
#include "game/control/RobotMaterial.h"
#include "game/control/SnakeMaterial.h"
#include "tests/game/control/ControlTestSupport.h"

namespace controltest {
namespace {

using MaterialSet = controldetail::MaterialSet;
using Strings = std::vector<std::string>;

MaterialSet set(std::initializer_list<const char*> names) {
    MaterialSet s;
    for (const char* n : names)
        s.push_back({n});
    return s;
}

// The three forms as a mission scene holds them: bodies inactive, renderers in
// the scene's own materials. Nothing runs until the first frame.
struct SkinScene {
    explicit SkinScene(size_t bodyCount = 3, size_t rigCount = 3) {
        engine::SceneObject& robot = world.createObject("robot");
        animator = &robot.addComponent<engine::Animator>();
        animator->rig = {"scene_rig"};
        robotSkin = &robot.addComponent<RobotMaterial>();
        for (size_t i = 0; i < rigCount; ++i)
            robotSkin->Avatar.push_back({engine::cat("rig_", i)});
        for (size_t i = 0; i < bodyCount; ++i) {
            engine::SceneObject& body = world.createObject(engine::cat("body_", i), &robot);
            body.setActive(false);
            bodies.push_back(&body);
            robotSkin->Robo.push_back(&body);
        }

        // The snake's head is a small tree of primitives; its jaw stays hidden until it bites.
        engine::SceneObject& snake = world.createObject("leopard");
        engine::SceneObject& head = world.createObject("head", &snake);
        engine::SceneObject& eyes = world.createObject("eyes", &head);
        engine::SceneObject& jaw = world.createObject("jaw", &head);
        jaw.setActive(false);
        for (engine::SceneObject* part : {&head, &eyes, &jaw}) {
            auto& r = part->addComponent<engine::MeshRenderer>();
            r.material = {"scene_snake"};
            snakeRenderers.push_back(&r);
        }
        snakeSkin = &snake.addComponent<SnakeMaterial>();
        snakeSkin->head1 = &head;
        snakeSkin->Yellow = set({"snake_yellow_body", "snake_yellow_eyes"});
        snakeSkin->Green = set({"snake_green_body", "snake_green_eyes"});
        snakeSkin->Red = set({"snake_red_body", "snake_red_eyes"});
        snakeSkin->blue = set({"snake_blue_body"});

        bike = &world.createObject("bike");
        engine::SceneObject& frame = world.createObject("frame", bike);
        bikeRenderer = &frame.addComponent<engine::MeshRenderer>();
        bikeRenderer->material = {"scene_bike"};
        bikeSkin = &bike->addComponent<BikeMaterial>();
        bikeSkin->head1 = &frame;
        bikeSkin->Yellow = set({"bike_yellow"});
        bikeSkin->Green = set({"bike_green"});
        bikeSkin->Red = set({"bike_red"});

        std::vector<engine::SceneObject*> roots = {&robot, &snake, bike};
        world.start(roots);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.step(kFrame);
    }
    std::vector<bool> shownBodies() const {
        std::vector<bool> shown;
        for (const engine::SceneObject* b : bodies)
            shown.push_back(b->activeSelf());
        return shown;
    }
    Strings snakeMaterials() const {
        Strings names;
        for (const engine::MeshRenderer* r : snakeRenderers)
            names.push_back(r->material.name);
        return names;
    }

    engine::World world;
    engine::Animator* animator = nullptr;
    RobotMaterial* robotSkin = nullptr;
    SnakeMaterial* snakeSkin = nullptr;
    BikeMaterial* bikeSkin = nullptr;
    engine::SceneObject* bike = nullptr;
    std::vector<engine::SceneObject*> bodies;
    std::vector<engine::MeshRenderer*> snakeRenderers;
    engine::MeshRenderer* bikeRenderer = nullptr;
};

class SkinsTest : public ControlTest {};

TEST_F(SkinsTest, TheStoredRobotDressesEveryForm) {
    struct Case {
        std::optional<int> stored; // none: the key is absent
        const char* logged;
        std::vector<bool> bodies;
        const char* rig;
        Strings snake; // head, eyes, jaw: the set's last material dresses the parts past its end
        const char* bike;
    };
    const Case cases[] = {
        {std::nullopt,
         "Robot = 0",
         {true, false, false},
         "rig_0",
         {"snake_yellow_body", "snake_yellow_eyes", "snake_yellow_eyes"},
         "bike_yellow"},
        {1,
         "Robot = 1",
         {false, true, false},
         "rig_1",
         {"snake_green_body", "snake_green_eyes", "snake_green_eyes"},
         "bike_green"},
        {2,
         "Robot = 2",
         {false, false, true},
         "rig_2",
         {"snake_red_body", "snake_red_eyes", "snake_red_eyes"},
         "bike_red"},
        {7,
         "Robot = 7",
         {false, false, false},
         "scene_rig",
         {"scene_snake", "scene_snake", "scene_snake"},
         "scene_bike"},
        {-1,
         "Robot = -1",
         {false, false, false},
         "scene_rig",
         {"scene_snake", "scene_snake", "scene_snake"},
         "scene_bike"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        engine::store().deleteAll();
        if (c.stored) engine::store().setInt("Robot", *c.stored);
        LogCapture log;
        SkinScene scene;
        scene.frames(1);
        EXPECT_EQ(log.lines, (Strings{c.logged, "Bike = 0"}));
        EXPECT_TRUE(log.errors.empty());
        EXPECT_EQ(scene.shownBodies(), c.bodies);
        EXPECT_EQ(scene.animator->rig.name, c.rig);
        EXPECT_EQ(scene.snakeMaterials(), c.snake);
        EXPECT_EQ(scene.bikeRenderer->material.name, c.bike);
    }
}

// The choice is read once per form: a change during the mission waits for the next one,
// and a form first shown later reads it then.
TEST_F(SkinsTest, EachFormReadsTheChoiceWhenItFirstRuns) {
    engine::store().setInt("Robot", 1);
    SkinScene scene;
    scene.bike->setActive(false);
    scene.frames(1);
    engine::store().setInt("Robot", 2);
    scene.bike->setActive(true);
    scene.frames(5);
    EXPECT_EQ(scene.shownBodies(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(scene.snakeMaterials()[0], "snake_green_body");
    EXPECT_EQ(scene.bikeRenderer->material.name, "bike_red");
}

// A scene that lists too few rigs or bodies, or an empty set: logged where it is
// a fault, never a crash, and the robot gets whatever the scene does provide.
TEST_F(SkinsTest, ShortListsAndEmptySetsAreSurvived) {
    struct Case {
        const char* what;
        size_t bodyCount;
        size_t rigCount;
        std::vector<bool> bodies;
        const char* rig;
        bool logsError;
    };
    const Case cases[] = {
        {"one body", 1, 3, {false}, "rig_2", true},
        {"no rigs", 3, 0, {false, false, true}, "scene_rig", true},
        {"all there", 3, 3, {false, false, true}, "rig_2", false},
    };
    engine::store().setInt("Robot", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        SkinScene scene(c.bodyCount, c.rigCount);
        scene.snakeSkin->Red.clear();
        scene.frames(2);
        EXPECT_EQ(scene.shownBodies(), c.bodies);
        EXPECT_EQ(scene.animator->rig.name, c.rig);
        EXPECT_EQ(!log.errors.empty(), c.logsError);
        EXPECT_EQ(scene.snakeMaterials(), (Strings{"scene_snake", "scene_snake", "scene_snake"}));
        EXPECT_EQ(scene.bikeRenderer->material.name, "bike_red");
    }
}

} // namespace
} // namespace controltest
