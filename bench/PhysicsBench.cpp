// B3: 1,000 boxes falling into ten stacks on a ground box for 600 physics steps, through the
// engine's components and World, beside the same world built directly on Bullet. The first step
// is a figure of its own: the engine builds its Bullet bodies there, the reference builds the same
// bodies and adds them to its world, and that one-off set-up would blur the per-step cost.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "BenchReport.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kGrid = 10;
constexpr int kBoxCount = kGrid * kGrid * kGrid;
constexpr int kStepCount = 600;
constexpr float kStepSeconds = 0.02f;
enum FigureIndex : size_t { StepFigure, SetUpFigure };

engine::Vec3 startOf(int i, int k, int j) {
    return {(static_cast<float>(i) - 4.5f) * 1.5f, 2.0f + static_cast<float>(j) * 1.5f,
            (static_cast<float>(k) - 4.5f) * 1.5f};
}

// Both sides print this; the same figures on both mean they simulated the same outcome.
std::string outcome(double heightSum, int sleeping) {
    return engine::cat("final pile: average height ", std::round(heightSum / kBoxCount * 1e4) / 1e4,
                       " m, ", sleeping, " of ", kBoxCount, " bodies asleep");
}

// Stacks of ten unit boxes stand about 5 m high on average once settled; anything far off
// means the world was not built or stepped as described.
void checkOutcome(bench::Run& run, double heightSum) {
    const double average = heightSum / kBoxCount;
    if (!std::isfinite(average) || average < 0.4 || average > 20) {
        run.fail(engine::cat("average height ", average, " m is not a settled pile"));
    }
}

void runEngine(bench::Run& run) {
    using namespace engine;
    registerPhysicsComponents();
    World world;
    PhysicsWorld physics(world);
    SceneObject& ground = world.createObject("ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({100, 1, 100});
    world.start(ground);
    std::vector<Rigidbody*> bodies;
    bodies.reserve(kBoxCount);
    for (int i = 0; i < kGrid; ++i) {
        for (int k = 0; k < kGrid; ++k) {
            for (int j = 0; j < kGrid; ++j) {
                SceneObject& box = world.createObject("box");
                box.setPosition(startOf(i, k, j));
                bodies.push_back(&box.addComponent<Rigidbody>());
                box.addComponent<BoxCollider>();
                world.start(box);
            }
        }
    }
    run.time(SetUpFigure, 1, [&] { world.step(kStepSeconds); });
    run.time(StepFigure, kStepCount - 1, [&] {
        for (int s = 1; s < kStepCount; ++s)
            world.step(kStepSeconds);
    });
    double heightSum = 0;
    int sleeping = 0;
    for (const Rigidbody* body : bodies) {
        heightSum += body->object().position().y;
        sleeping += body->isSleeping() ? 1 : 0;
    }
    if (physics.stepCount() != kStepCount)
        run.fail(cat(physics.stepCount(), " physics steps, expected ", kStepCount));
    checkOutcome(run, heightSum);
    run.note(outcome(heightSum, sleeping));
}

btRigidBody::btRigidBodyConstructionInfo bodyInfo(float mass, btCollisionShape* shape,
                                                  const btVector3& inertia) {
    using engine::PhysicsSettings;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = PhysicsSettings::friction;
    info.m_restitution = PhysicsSettings::restitution;
    info.m_linearSleepingThreshold = PhysicsSettings::linearSleepSpeed;
    info.m_angularSleepingThreshold = PhysicsSettings::angularSleepSpeed;
    // A Rigidbody's default drag and angular drag.
    info.m_linearDamping = PhysicsSettings::dampingFromDrag(0);
    info.m_angularDamping = PhysicsSettings::dampingFromDrag(0.05f);
    return info;
}

void runReference(bench::Run& run) {
    using engine::PhysicsSettings;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &configuration);
    dynamics.setGravity(btVector3(0, -PhysicsSettings::gravity, 0));
    dynamics.getSolverInfo().m_numIterations = PhysicsSettings::solverIterations;
    dynamics.setForceUpdateAllAabbs(false);

    btBoxShape groundShape(btVector3(50, 0.5f, 50));
    btRigidBody ground(bodyInfo(0, &groundShape, btVector3(0, 0, 0)));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    dynamics.addRigidBody(&ground);

    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia(0, 0, 0);
    boxShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    boxes.reserve(kBoxCount);
    run.time(SetUpFigure, 1, [&] {
        for (int i = 0; i < kGrid; ++i) {
            for (int k = 0; k < kGrid; ++k) {
                for (int j = 0; j < kGrid; ++j) {
                    auto box = std::make_unique<btRigidBody>(bodyInfo(1, &boxShape, inertia));
                    const engine::Vec3 p = startOf(i, k, j);
                    box->setWorldTransform(
                        btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                    box->setInterpolationWorldTransform(box->getWorldTransform());
                    dynamics.addRigidBody(box.get());
                    boxes.push_back(std::move(box));
                }
            }
        }
        dynamics.stepSimulation(kStepSeconds, 0, kStepSeconds);
    });
    run.time(StepFigure, kStepCount - 1, [&] {
        for (int s = 1; s < kStepCount; ++s)
            dynamics.stepSimulation(kStepSeconds, 0, kStepSeconds);
    });
    double heightSum = 0;
    int sleeping = 0;
    for (const auto& box : boxes) {
        heightSum += box->getWorldTransform().getOrigin().y();
        sleeping += box->isActive() ? 0 : 1;
    }
    checkOutcome(run, heightSum);
    run.note(outcome(heightSum, sleeping));
    for (const auto& box : boxes)
        dynamics.removeRigidBody(box.get());
    dynamics.removeRigidBody(&ground);
}

const bench::Registration registration{
    {"B3", {{"physics", "step", 1.10}, {"first step", "step", 1.50}}, runEngine, runReference}};

} // namespace
