// A1: 200 robots played by the game's own robot graph for 600 frames, each with the city robot's
// three skin bodies (one worn, two hidden), their parameters changing so that every clip plays and
// blends (idle, walk and run by the stick, the flight pose coming and going, the firing arm, the
// four dashes); beside the frame budget of a 60 Hz display.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "CityFlight.h"
#include "engine/anim/Anim.h"
#include "engine/core/Core.h"

namespace {

constexpr int kRobotCount = 200;
constexpr int kFrameCount = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kParts[] = {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"};
constexpr const char* kMoves[] = {"go", "back", "left", "right"};

// The robot template's shape: three bodies of the same parts below the Animator's object, the
// first one worn.
engine::Animator& makeRobot(engine::World& world, int index) {
    engine::SceneObject& root = world.createObject("robot");
    root.setPosition({static_cast<float>(index % 20) * 3, 0, static_cast<float>(index / 20) * 3});
    engine::Animator& animator = root.addComponent<engine::Animator>();
    animator.graph.name = "robot";
    for (int skin = 0; skin < 3; ++skin) {
        engine::SceneObject& body = world.createObject(engine::cat("Robo", skin), &root);
        body.setActive(skin == 0);
        float height = 1.2f;
        for (const char* part : kParts) {
            world.createObject(part, &body).setLocalPosition({0, height, 0});
            height += 0.3f;
        }
    }
    world.start(root);
    return animator;
}

// Each robot's own stick and buttons: its stick sweeps idle to run, a quarter of the robots take
// off and land, and the fire and move buttons come round in turn.
void drive(engine::Animator& robot, int index, int frame) {
    const float sweep = 0.5f + 0.5f * std::sin(0.02f * static_cast<float>(frame + index * 7));
    robot.setFloat("vertical", sweep);
    robot.setFloat("horizontal", 0.3f * std::cos(0.03f * static_cast<float>(frame + index)));
    if (index % 4 == 0) robot.setBool("flymode", (frame / 120 + index) % 2 == 0);
    if ((frame + index) % 45 == 0) robot.setTrigger("fireplay");
    if ((frame + index * 3) % 70 == 0) robot.setTrigger(kMoves[(frame / 70 + index) % 4]);
}

void runEngine(bench::Run& run) {
    const std::filesystem::path content = ROBOCITY_CONTENT_DIR;
    if (!engine::loadAnimations(content / "animations.json") || !engine::findAnimGraph("robot")) {
        run.fail("the content's robot graph did not load");
        return;
    }
    engine::registerAnimComponents();
    engine::World world;
    std::vector<engine::Animator*> robots;
    for (int i = 0; i < kRobotCount; ++i)
        robots.push_back(&makeRobot(world, i));
    world.step(kFrameSeconds);
    run.time(0, kFrameCount, [&] {
        for (int frame = 0; frame < kFrameCount; ++frame) {
            for (int i = 0; i < kRobotCount; ++i)
                drive(*robots[i], i, frame);
            world.step(kFrameSeconds);
        }
    });
    // A walking robot's legs must be off their rest pose.
    const engine::Quat leg =
        robots[1]->object().findChild("Robo0")->findChild("LegL")->localRotation();
    if (std::fabs(leg.x) < 1e-3f) run.fail("the walking robot's LegL stands still");
    engine::clearAnimations();
}

const bench::Registration registration{
    {"A1", {{"200 animated robots", "frame", 0.012}}, runEngine, bench::runFrameBudget}};

} // namespace
