// The ambient behaviours: spinners, the bike's wheel, the turning sky, facing the player, the
// one-time spawn.
#include "engine/kits/MotorbikeController.h"
#include "engine/math/Quat.h"
#include "engine/render/Skybox.h"
#include "game/control/Lookat.h"
#include "game/control/Transformback_Tire.h"
#include "game/control/env.h"
#include "game/control/rotation.h"
#include "game/control/skyboxrotation.h"
#include "tests/game/control/ControlTestSupport.h"

namespace controltest {
namespace {

using engine::Quat;
using engine::Vec3;

// Degrees between two rotations.
float apart(Quat a, Quat b) {
    return engine::angle(a, b);
}

// Adds one helper to the shared control fixture. Tests that change the time scale or the frame
// length build a World of their own for each case, so no clock or scale carries over to the next.
class AmbientTest : public ControlTest {
  protected:
    // Only creates and places the object. The caller adds components, binds their references and
    // then starts it, so tests can decide what is bound at the start.
    engine::SceneObject& object(const char* name, Vec3 position = {}, Quat turn = {}) {
        engine::SceneObject& o = world.createObject(name);
        o.setPosition(position);
        o.setRotation(turn);
        return o;
    }
};

// About its own x axis, scaled by frame time: a yawed spinner spins about its yawed x.
TEST_F(AmbientTest, ASpinnerTurnsAtItsSpeedAndStopsWhileThePauseHoldsTime) {
    struct Case {
        int speed;
        float timeScale;
        float degreesAfterOneSecond;
    };
    // The turn is speed × time scale over one second, for example 50 × 0.5 = 25 degrees. The
    // negative row reverses the direction, and the zero rows must leave the yaw untouched.
    const Case cases[] = {{50, 1, 50}, {50, 0, 0}, {50, 0.5f, 25}, {-30, 1, -30}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("speed ", c.speed, ", time scale ", c.timeScale));
        engine::World scene;
        const Quat yaw = Quat::fromEuler(0, 90, 0);
        engine::SceneObject& spinner = scene.createObject("windmill");
        spinner.setRotation(yaw);
        spinner.addComponent<rotation>().speed = c.speed;
        scene.start(spinner);
        scene.setTimeScale(c.timeScale);
        for (int i = 0; i < 60; ++i)
            scene.step(kFrame);
        // Multiplying the turn on the right applies it in the spinner's own frame. With the
        // factors swapped it would be a turn about the world's x axis, which differs because of
        // the 90-degree yaw.
        EXPECT_LT(apart(spinner.rotation(), yaw * Quat::fromEuler(c.degreesAfterOneSecond, 0, 0)),
                  0.05f);
    }
}

TEST_F(AmbientTest, TheRegisteredSpinnerDefaultsToFiftyDegreesASecond) {
    const engine::TypeInfo* type = engine::registry().find("rotation");
    ASSERT_NE(type, nullptr);
    const auto spinner = type->create();
    // Reading the field as an int checks its type as well as its value: std::get throws if the
    // variant holds anything else.
    EXPECT_EQ(std::get<int>(type->findField("speed")->get(spinner.get(), 0)), 50);
}

// The physics step stands in for the frame time, so the turn per frame is the same at any frame
// rate.
TEST_F(AmbientTest, TheWheelTurnsByTheBikesSpeedEachRenderedFrame) {
    struct Case {
        float speedKmh;
        float frameSeconds;
        float degreesPerFrame;
    };
    // Each km/h gives 0.2 degrees a frame: 36 × 0.2 = 7.2 and -10 × 0.2 = -2. The two rows at 36
    // differ only in frame length and expect the same turn.
    const Case cases[] = {
        {0, kFrame, 0}, {36, kFrame, 7.2f}, {36, 1.0f / 30, 7.2f}, {-10, kFrame, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("speed ", c.speedKmh, ", frame ", c.frameSeconds));
        engine::World scene;
        engine::SceneObject& bike = scene.createObject("bike");
        auto& controller = bike.addComponent<engine::MotorbikeController>();
        controller.setEnabled(false); // holds its speed: nothing drives it here
        // The speed is written through the registered field, by name. The assertion stops the test
        // if that fails, since a speed left at zero would make the later checks meaningless.
        ASSERT_TRUE(controller.type().findField("currentSpeed")->set(&controller, 0, c.speedKmh));
        engine::SceneObject& wheel = scene.createObject("rearwheel", &bike);
        wheel.addComponent<Transformback_Tire>().bikeScript = &controller;
        scene.start(bike);
        scene.step(c.frameSeconds);
        EXPECT_LT(apart(wheel.localRotation(), Quat::fromEuler(c.degreesPerFrame, 0, 0)), 0.02f);
        // Four more steps make five in all, so 36 km/h must add up to 36 degrees. This tells a
        // turn that accumulates from an angle merely set each frame, and the wider tolerance
        // allows for rounding.
        for (int i = 0; i < 4; ++i)
            scene.step(c.frameSeconds);
        EXPECT_LT(apart(wheel.localRotation(), Quat::fromEuler(5 * c.degreesPerFrame, 0, 0)),
                  0.05f);
    }
}

TEST_F(AmbientTest, TheSkyTurnsWithTheGameClockAndHoldsStillInThePause) {
    struct Case {
        float speed;
        float timeScale;
    };
    // Ninety steps are 1.5 s of real time. At speed 3 the sky stands at 4.5 degrees, at half time
    // scale with speed 1 at 0.75, and in the pause at 0.
    const Case cases[] = {{1, 1}, {3, 1}, {1, 0.5f}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("speed ", c.speed, ", time scale ", c.timeScale));
        engine::World scene;
        engine::SceneObject& sky = scene.createObject("sky");
        auto& skybox = sky.addComponent<engine::Skybox>();
        engine::SceneObject& turner = scene.createObject("skyturner");
        turner.addComponent<skyboxrotation>().speed = c.speed;
        std::vector<engine::SceneObject*> roots = {&sky, &turner};
        scene.start(roots);
        scene.setTimeScale(c.timeScale);
        for (int i = 0; i < 90; ++i)
            scene.step(kFrame);
        EXPECT_NEAR(skybox.getFloat("_Rotation"), scene.time().clock * c.speed, 1e-4);
        // Pins the clock itself. Without it the check above would also pass if neither the clock
        // nor the sky had moved.
        EXPECT_NEAR(scene.time().clock, 1.5 * c.timeScale, 1e-3);
    }
}

TEST_F(AmbientTest, ASkyShownLaterIsTurnedAndNoSkyIsNoFault) {
    engine::SceneObject& turner = object("skyturner");
    turner.addComponent<skyboxrotation>().speed = 1;
    engine::SceneObject& sky = object("sky");
    auto& skybox = sky.addComponent<engine::Skybox>();
    // Hidden before anything starts, so the turner spends its first thirty frames with no active
    // sky to turn.
    sky.setActive(false);
    std::vector<engine::SceneObject*> roots = {&turner, &sky};
    LogCapture log;
    world.start(roots);
    frames(30);
    EXPECT_FLOAT_EQ(skybox.rotationDegrees, 0);
    sky.setActive(true);
    frames(30);
    // The angle equals the whole clock, about one second, and not the half second since the sky
    // appeared: the rotation is set from the clock, so a late sky catches up at once.
    EXPECT_NEAR(skybox.rotationDegrees, world.time().clock, 1e-4);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AmbientTest, ASignKeepsFacingThePlayerWhereverItGoes) {
    engine::SceneObject& player = object("robot", {0, 0, 10});
    engine::SceneObject& sign = object("sign", {0, 2, 0});
    sign.addComponent<Lookat>().player = &player;
    std::vector<engine::SceneObject*> roots = {&player, &sign};
    world.start(roots);
    // The places cover the starting spot, one level with the sign, one steeply above it and one
    // below, so both yaw and pitch are exercised.
    const Vec3 places[] = {{0, 0, 10}, {-20, 2, 0}, {5, 40, -5}, {3, -1, 0}};
    for (const Vec3 place : places) {
        SCOPED_TRACE(engine::cat("player at ", place.x, " ", place.y, " ", place.z));
        player.setPosition(place);
        frames(1);
        const Vec3 towards = engine::normalized(place - sign.position());
        EXPECT_NEAR(engine::dot(sign.forward(), towards), 1, 1e-4);
        // World up stays up: the sign never rolls.
        EXPECT_NEAR(engine::dot(sign.right(), Vec3::up()), 0, 1e-4);
    }
    const Quat facing = sign.rotation();
    // The player now stands exactly on the sign, so the direction to it has zero length. The sign
    // has to keep its last facing.
    player.setPosition(sign.position());
    frames(1);
    EXPECT_LT(apart(sign.rotation(), facing), 1e-3f);
}

TEST_F(AmbientTest, SceneryIsSpawnedOnceWhereTheSpawnerStands) {
    engine::World prototypes(true);
    engine::SceneObject& tree = prototypes.createObject("palm");
    // Far from the plot, so a copy that kept the template's own position would fail the check
    // against the spawner's.
    tree.setPosition({100, 100, 100});
    const engine::Template palm("palm", tree.handle());

    engine::SceneObject& spot = object("plot", {4, 0, -6}, Quat::fromEuler(0, 45, 0));
    spot.addComponent<env>().enver = &palm;
    world.start(spot);
    // Ten frames give a spawner that repeats itself time to show more than one copy.
    frames(10);
    const std::vector<engine::SceneObject*> roots = world.allRoots();
    std::vector<engine::SceneObject*> copies;
    for (engine::SceneObject* r : roots) {
        if (r->name() == "palm") copies.push_back(r);
    }
    // Stops the test here if the count is wrong, because the lines below read the first copy.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_LT(engine::length(copies[0]->position() - Vec3{4, 0, -6}), 1e-4f);
    EXPECT_LT(apart(copies[0]->rotation(), Quat::fromEuler(0, 45, 0)), 1e-3f);
}

// Unbound references are faults of the scene: logged, and the frame goes on.
TEST_F(AmbientTest, UnboundReferencesAreLoggedNotFatal) {
    engine::SceneObject& sign = object("sign");
    sign.addComponent<Lookat>();
    sign.addComponent<Transformback_Tire>();
    sign.addComponent<env>();
    engine::SceneObject& spinner = object("windmill");
    spinner.addComponent<rotation>();
    std::vector<engine::SceneObject*> roots = {&sign, &spinner};
    LogCapture log;
    world.start(roots);
    frames(3);
    // A lower bound, since the same missing reference may be reported again in later frames.
    EXPECT_GE(log.errors.size(), 3u);
    // The healthy spinner comes after the unbound object in the start order and should have turned
    // about 50 × 3/60 = 2.5 degrees, which shows that the errors did not cut the frames short.
    EXPECT_GT(apart(spinner.rotation(), Quat{}), 1);
}

} // namespace
} // namespace controltest
