// The car and bike controllers: control flag, gas, brake, speed cap, steering, panel, lean; the
// bike camera.
#include "KitControlsTestSupport.h"

namespace kitstest {
namespace {

using engine::CarController;
using engine::MotorbikeController;
using engine::Vec3;

class CarControllerTest : public KitControlsTest {
  protected:
    // A car in the air without gravity, so that only the driving model moves it;
    // `withBody` false drives the transform itself.
    template <typename C = CarController> C& car(bool withBody = true) {
        engine::SceneObject& o = world.createObject("car");
        if (withBody) {
            o.addComponent<engine::BoxCollider>().setSize({2, 1, 4});
            auto& body = o.addComponent<engine::Rigidbody>();
            body.setMass(1000);
            body.setUseGravity(false);
        }
        auto& controller = o.addComponent<C>();
        world.start(o);
        return controller;
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

    engine::PhysicsWorld physics{world};
};

TEST_F(CarControllerTest, WithoutCanControlTheCarIgnoresEveryInput) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "rigid body" : "transform");
        CarController& c = car(withBody);
        c.canControl = false;
        c.gas(true);
        c.steerRight(true);
        engine::input().keyDown(engine::Key::W);
        seconds(1);
        EXPECT_EQ(c.currentSpeed(), 0.0f);
        EXPECT_TRUE(near(c.object().position(), {0, 0, 0}, 1e-4f));
        EXPECT_NEAR(engine::deltaAngle(c.object().eulerAngles().y, 0), 0, 0.01f);
        c.canControl = true;
        seconds(0.5f);
        EXPECT_GT(c.currentSpeed(), 10.0f) << "the same input drives it once allowed";
        engine::input().keyUp(engine::Key::W);
        world.destroy(c.object());
        frames(1);
    }
}

TEST_F(CarControllerTest, GasAcceleratesBrakeStopsAndSpeedIsCapped) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "rigid body" : "transform");
        CarController& c = car(withBody);
        c.gas(true);
        seconds(1);
        // 14 m/s^2 for one second is 50.4 km/h.
        EXPECT_NEAR(c.currentSpeed(), 50.4f, 2.0f);
        EXPECT_GT(c.object().position().z, 5.0f);
        seconds(4);
        EXPECT_NEAR(c.currentSpeed(), 28 * 3.6f, 0.5f) << "capped at maxSpeed";
        c.gas(false);
        c.brake(true);
        // 28 m/s at 30 m/s^2: stopped after 0.93 s (56 frames), slowing all the way.
        int framesToStop = 0;
        float previous = c.currentSpeed();
        while (c.currentSpeed() > 0 && framesToStop < 120) {
            frames(1);
            ++framesToStop;
            EXPECT_LE(c.currentSpeed(), previous);
            previous = c.currentSpeed();
        }
        EXPECT_NEAR(framesToStop, 56, 2);
        c.brake(false);
        seconds(0.5f);
        EXPECT_NEAR(c.currentSpeed(), 0, 1e-3f) << "rolls to a stop with no pedal";
        world.destroy(c.object());
        frames(1);
    }
}

TEST_F(CarControllerTest, SteeringTurnsAMovingCarOnlyAndBackingUpTurnsTheOtherWay) {
    CarController& c = car();
    c.steerRight(true);
    seconds(1);
    EXPECT_NEAR(engine::deltaAngle(0, c.object().eulerAngles().y), 0, 0.01f)
        << "a standing car does not spin";
    c.gas(true);
    seconds(1);
    const float yaw = engine::deltaAngle(0, c.object().eulerAngles().y);
    EXPECT_GT(yaw, 30) << "right is a positive yaw";
    EXPECT_GT(c.object().position().x, 0.5f);
    c.gas(false);
    c.brake(true);
    seconds(2); // stop, then back up while still steering right
    EXPECT_LT(c.currentSpeed(), -5);
    EXPECT_LT(engine::deltaAngle(0, c.object().eulerAngles().y), yaw);
}

TEST_F(CarControllerTest, ThePanelsGasPedalDrivesWhilePressed) {
    engine::SceneObject& panel = canvas();
    engine::SceneObject& pedal = world.createObject("gas", &panel);
    pedal.addComponent<engine::RectTransform>();
    pedal.addComponent<engine::Image>();
    auto& button = pedal.addComponent<engine::Button>();
    world.start(panel);
    CarController& c = car();
    c.gasPedal = &button;
    seconds(0.5f);
    EXPECT_EQ(c.currentSpeed(), 0.0f);
    ASSERT_TRUE(button.press());
    seconds(0.5f);
    EXPECT_GT(c.currentSpeed(), 20.0f);
    button.release(true);
    const float released = c.currentSpeed();
    seconds(0.5f);
    EXPECT_LT(c.currentSpeed(), released);
}

TEST_F(CarControllerTest, MotorbikeReportsItsSpeedAndLeansIntoTurns) {
    MotorbikeController& bike = car<MotorbikeController>();
    engine::SceneObject& model = world.createObject("model", &bike.object());
    bike.leanObject = &model;
    EXPECT_EQ(bike.object().getComponent<CarController>(), &bike)
        << "the game finds it as a car controller";
    bike.gas(true);
    seconds(2);
    EXPECT_NEAR(bike.currentSpeed(), 28 * 3.6f, 1.0f);
    bike.steerRight(true);
    seconds(1);
    EXPECT_NEAR(bike.leanAngle(), -30, 1e-3f) << "leans right into a right turn";
    EXPECT_NEAR(engine::deltaAngle(0, model.localEulerAngles().z), -30, 0.01f);
    bike.steerRight(false);
    bike.steerLeft(true);
    seconds(1);
    EXPECT_NEAR(bike.leanAngle(), 30, 1e-3f);
    bike.steerLeft(false);
    seconds(1);
    EXPECT_NEAR(bike.leanAngle(), 0, 1e-3f);
}

TEST_F(CarControllerTest, BikeCameraSitsBehindAndAboveItsTargetLookingAtIt) {
    engine::SceneObject& bike = object("bike", {5, 0, 5});
    bike.setEulerAngles({0, 90, 0}); // heading +x
    engine::SceneObject& camera = object("camera");
    auto& chase = camera.addComponent<engine::BikeCamera>();
    chase.target = &bike;
    chase.followSharpness = 0;
    frames(1);
    EXPECT_TRUE(near(camera.position(), {5 - 6, 2.5f, 5}, 1e-4f));
    EXPECT_TRUE(near(camera.forward(), engine::normalized(Vec3{6, -1.5f, 0}), 1e-4f));
    chase.followSharpness = 6;
    bike.setPosition({25, 0, 5});
    frames(1);
    EXPECT_GT(camera.position().x, -1);
    EXPECT_LT(camera.position().x, 19) << "eases toward its place";
}

} // namespace
} // namespace kitstest
