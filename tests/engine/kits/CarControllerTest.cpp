// The car and bike controllers: control flag, gas, brake, speed cap, steering, panel, lean; the
// bike camera.
#include "KitControlsTestSupport.h"

namespace kitstest {
namespace {

using engine::CarController;
using engine::MotorbikeController;
using engine::Vec3;

// Drives car and bike controllers with pedals, steering, keys and a panel button, then compares
// speed in km/h, position and yaw after a set time. car() builds a vehicle in the air without
// gravity, so the driving model alone moves it, either through a rigid body or through the
// transform. The fixture for cars on the ground, derived from this one, adds gravity, a chassis
// box and blocks to stand on or run into. Time passes through seconds(), which steps whole frames
// at 60 a second.
class CarControllerTest : public KitControlsTest {
  protected:
    // A car in the air without gravity, so that only the driving model moves it;
    // `withBody` false drives the transform itself.
    template <typename C = CarController> C& car(bool withBody = true) {
        // The template argument picks the controller, so the motorbike test gets the same body and
        // collider as the cars.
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
    // Rounds to the nearest frame, so a float product just below a whole number does not lose one;
    // 2.5 s is 150 frames.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

    // Works on the base fixture's world. As a member of the derived class it is destroyed before
    // the base's own members.
    engine::PhysicsWorld physics{world};
};

TEST_F(CarControllerTest, WithoutCanControlTheCarIgnoresEveryInput) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "rigid body" : "transform");
        CarController& c = car(withBody);
        c.canControl = false;
        // Pedal, steering and key stay held through both halves of the test, so flipping
        // canControl is the one thing that changes.
        c.gas(true);
        c.steerRight(true);
        engine::input().keyDown(engine::Key::W);
        seconds(1);
        EXPECT_EQ(c.currentSpeed(), 0.0f);
        EXPECT_TRUE(near(c.object().position(), {0, 0, 0}, 1e-4f));
        // deltaAngle() takes the short way round, so a yaw read as 359.99 counts as 0.01 off and
        // not as nearly a full turn.
        EXPECT_NEAR(engine::deltaAngle(c.object().eulerAngles().y, 0), 0, 0.01f);
        c.canControl = true;
        seconds(0.5f);
        // Half a second at 14 m/s^2 gives 7 m/s, about 25 km/h, well above the bound.
        EXPECT_GT(c.currentSpeed(), 10.0f) << "the same input drives it once allowed";
        // The input state is shared and outlives the car, so a key left down would still be held
        // in the second pass.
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
        // Constant acceleration covers 14 / 2 = 7 m in the first second.
        EXPECT_GT(c.object().position().z, 5.0f);
        seconds(4);
        // 28 m/s is 100.8 km/h, reached after two seconds at 14 m/s^2; the rest of the time must
        // add nothing.
        EXPECT_NEAR(c.currentSpeed(), 28 * 3.6f, 0.5f) << "capped at maxSpeed";
        c.gas(false);
        c.brake(true);
        // 28 m/s at 30 m/s^2: stopped after 0.93 s (56 frames), slowing all the way.
        int framesToStop = 0;
        float previous = c.currentSpeed();
        // The limit of 120 frames keeps a car that does not stop from looping forever; it then
        // fails the frame count below.
        while (c.currentSpeed() > 0 && framesToStop < 120) {
            frames(1);
            ++framesToStop;
            EXPECT_LE(c.currentSpeed(), previous);
            previous = c.currentSpeed();
        }
        EXPECT_NEAR(framesToStop, 56, 2);
        // Released as soon as the car has stopped, because a brake held longer backs the car up,
        // as the steering test relies on.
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
    // Measured from 0, so the sign gives the direction: a yaw of 350 would read as -10, a left
    // turn.
    EXPECT_NEAR(engine::deltaAngle(0, c.object().eulerAngles().y), 0, 0.01f)
        << "a standing car does not spin";
    c.gas(true);
    seconds(1);
    const float yaw = engine::deltaAngle(0, c.object().eulerAngles().y);
    EXPECT_GT(yaw, 30) << "right is a positive yaw";
    EXPECT_GT(c.object().position().x, 0.5f);
    c.gas(false);
    c.brake(true);
    // From about 14 m/s, braking at 30 m/s^2 takes roughly half a second, which leaves some 1.5 s
    // in reverse. That is long enough to undo more yaw than the car gained while slowing down.
    seconds(2); // stop, then back up while still steering right
    // A negative speed means driving backwards.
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
    // The pedal is assigned after the car has started, so the controller must look at the button
    // while driving and not just at start.
    c.gasPedal = &button;
    seconds(0.5f);
    EXPECT_EQ(c.currentSpeed(), 0.0f);
    ASSERT_TRUE(button.press());
    seconds(0.5f);
    // 7 m/s after half a second is about 25 km/h.
    EXPECT_GT(c.currentSpeed(), 20.0f);
    button.release(true);
    const float released = c.currentSpeed();
    seconds(0.5f);
    EXPECT_LT(c.currentSpeed(), released);
}

// A car on the ground: gravity on, the chassis box above the wheels as the game's cars have it.
class CarOnGroundTest : public CarControllerTest {
  protected:
    // A collider without a rigid body, so the block stays where it is put. The position is the
    // centre: a ground 10 high at y = -5 has its top at 0.
    engine::SceneObject& block(const char* name, Vec3 position, Vec3 size) {
        engine::SceneObject& o = world.createObject(name);
        o.setPosition(position);
        o.addComponent<engine::BoxCollider>().setSize(size);
        world.start(o);
        return o;
    }
    CarController& groundCar() {
        engine::SceneObject& o = world.createObject("car");
        auto& chassis = o.addComponent<engine::BoxCollider>();
        chassis.setSize({1.9f, 1.0f, 4.5f});
        // A box 1 m high centred at 0.9 has its underside 0.4 m above the road. Steps of 0.15 and
        // 0.3 m pass beneath it and are left to the wheels, while one of 0.8 m meets the box.
        chassis.setCenter({0, 0.9f, 0});
        o.addComponent<engine::Rigidbody>().setMass(1200);
        auto& controller = o.addComponent<CarController>();
        controller.wheelSpan = {0.88f, 0, 1.4f};
        world.start(o);
        return controller;
    }
};

TEST_F(CarOnGroundTest, TheWheelsRideUpAKerbAtSpeedAndAWallStopsTheCar) {
    struct Case {
        float height; // of the step across the road 20 m ahead
        bool isClimbed;
    };
    for (const Case c : {Case{0.15f, true}, Case{0.3f, true}, Case{0.8f, false}}) {
        SCOPED_TRACE(engine::cat("a step of ", c.height, " m"));
        engine::SceneObject& ground = block("ground", {0, -5, 0}, {400, 10, 400});
        // 80 m long and centred at z = 60, the step reaches from z = 20 to 100, and its top lies
        // at c.height.
        engine::SceneObject& step = block("step", {0, c.height / 2, 60}, {400, c.height, 80});
        CarController& car = groundCar();
        // Gives the car time to settle on its wheels before it is driven.
        seconds(0.5f);
        EXPECT_NEAR(car.object().position().y, 0, 1e-3f) << "stands on its wheels";
        car.gas(true);
        // On a free road the car covers 28 m while reaching its top speed in 2 s, then 14 m more.
        // At about 42 m it is well onto the step and past the 35 m asked for.
        seconds(2.5f);
        const Vec3 at = car.object().position();
        if (c.isClimbed) {
            EXPECT_NEAR(at.y, c.height, 0.01f);
            EXPECT_GT(at.z, 35.0f);
            EXPECT_GT(car.currentSpeed(), 90.0f) << "it did not stop dead";
        } else {
            // The box reaches 2.25 m ahead of the car's origin, so a car stopped at the face
            // stands near z = 17.75.
            EXPECT_LT(at.z, 20.0f) << "the chassis meets it";
            EXPECT_NEAR(at.y, 0, 0.05f);
        }
        for (engine::SceneObject* o : {&ground, &step, &car.object()})
            world.destroy(*o);
        frames(1);
    }
}

TEST_F(CarOnGroundTest, WithTheWheelStraightTheHeadingHoldsForward10SecondsAndBack) {
    block("ground", {0, -5, 0}, {2000, 10, 2000});
    CarController& car = groundCar();
    car.gas(true);
    // About 252 m: 28 m while speeding up and 8 s at 28 m/s. The ground extends 1000 m each way,
    // so the car stays on it.
    seconds(10);
    EXPECT_NEAR(engine::deltaAngle(0, car.object().eulerAngles().y), 0, 0.01f);
    EXPECT_NEAR(car.object().position().x, 0, 0.01f);
    car.gas(false);
    car.brake(true);
    seconds(10);
    // Checked again after braking and reversing, so a heading error that builds up in either
    // direction would show.
    EXPECT_NEAR(engine::deltaAngle(0, car.object().eulerAngles().y), 0, 0.01f);
    EXPECT_NEAR(car.object().position().x, 0, 0.01f);
}

TEST_F(CarOnGroundTest, EachModelHandsItsOwnHandlingToTheCarWhenShown) {
    block("ground", {0, -5, 0}, {400, 10, 400});
    CarController& car = groundCar();
    engine::SceneObject& truck = world.createObject("truckModel", &car.object());
    auto& heavy = truck.addComponent<engine::CarHandling>();
    heavy.mass = 6000;
    heavy.maxSpeed = 22;
    heavy.acceleration = 7;
    heavy.grip = 8;
    heavy.wheelSpan = {1.05f, 0, 2.8f};
    heavy.chassisSize = {2.5f, 2.8f, 7.9f};
    heavy.chassisCenter = {0, 1.95f, 0};
    heavy.upperSize = {2.5f, 0.5f, 5};
    heavy.upperCenter = {0, 3.6f, -1};
    engine::SceneObject& nozzle = world.createObject("nozzle", &car.object());
    heavy.muzzle = &nozzle;
    heavy.muzzlePosition = {0, 1.2f, 4.75f};
    // A second box on the car itself, added after the chassis box. getComponent() below returns
    // the chassis, the first of the two.
    auto& upper = car.object().addComponent<engine::BoxCollider>();
    engine::SceneObject& sleek = world.createObject("carModel", &car.object());
    sleek.addComponent<engine::CarHandling>().acceleration = 14; // the rest left as it is
    // Both models are inactive when they start, so it is setActive(true) below that hands the
    // values over.
    truck.setActive(false);
    sleek.setActive(false);
    world.start(std::vector<engine::SceneObject*>{&truck, &sleek});
    const auto* body = car.object().getComponent<engine::Rigidbody>();
    const auto* chassis = car.object().getComponent<engine::BoxCollider>();
    truck.setActive(true);
    // No frame is run in between: the values must be on the car as soon as the model is shown.
    EXPECT_EQ(body->mass(), 6000);
    EXPECT_EQ(car.maxSpeed, 22);
    EXPECT_EQ(car.acceleration, 7);
    EXPECT_EQ(car.grip, 8);
    EXPECT_TRUE(near(car.wheelSpan, {1.05f, 0, 2.8f}, 1e-6f));
    EXPECT_TRUE(near(chassis->size(), {2.5f, 2.8f, 7.9f}, 1e-6f));
    EXPECT_TRUE(near(chassis->center(), {0, 1.95f, 0}, 1e-6f));
    EXPECT_TRUE(upper.isEnabled()) << "the truck's second box";
    EXPECT_TRUE(near(upper.size(), {2.5f, 0.5f, 5}, 1e-6f));
    EXPECT_TRUE(near(upper.center(), {0, 3.6f, -1}, 1e-6f));
    EXPECT_TRUE(near(nozzle.localPosition(), {0, 1.2f, 4.75f}, 1e-6f));
    car.gas(true);
    seconds(1);
    // 7 m/s after one second, 25.2 km/h, half of what the car with 14 m/s^2 reaches.
    EXPECT_NEAR(car.currentSpeed(), 7 * 3.6f, 1.0f) << "the truck picks up speed slowly";
    truck.setActive(false);
    sleek.setActive(true);
    EXPECT_EQ(car.acceleration, 14);
    // The two kinds of unset value differ: without an upper size the second box is disabled, but
    // without a mass the truck's 6000 stays.
    EXPECT_FALSE(upper.isEnabled()) << "a model without a second box switches it off";
    EXPECT_EQ(body->mass(), 6000) << "a value the model leaves unset stays";
}

TEST_F(CarControllerTest, MotorbikeReportsItsSpeedAndLeansIntoTurns) {
    MotorbikeController& bike = car<MotorbikeController>();
    engine::SceneObject& model = world.createObject("model", &bike.object());
    bike.leanObject = &model;
    // A lookup by the base type must find the derived controller and return the same object.
    EXPECT_EQ(bike.object().getComponent<CarController>(), &bike)
        << "the game finds it as a car controller";
    bike.gas(true);
    seconds(2);
    EXPECT_NEAR(bike.currentSpeed(), 28 * 3.6f, 1.0f);
    bike.steerRight(true);
    seconds(1);
    EXPECT_NEAR(bike.leanAngle(), -30, 1e-3f) << "leans right into a right turn";
    // The lean goes to the child model and not to the bike. The angle may read back as 330, which
    // deltaAngle() turns into -30.
    EXPECT_NEAR(engine::deltaAngle(0, model.localEulerAngles().z), -30, 0.01f);
    bike.steerRight(false);
    bike.steerLeft(true);
    // One second has to be enough to swing the whole 60 degrees from one side to the other.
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
    // With 0 the camera takes its place at once, so the exact position can be checked after one
    // frame.
    chase.followSharpness = 0;
    frames(1);
    EXPECT_TRUE(near(camera.position(), {5 - 6, 2.5f, 5}, 1e-4f));
    // The camera sits 6 m behind and 2.5 m up, yet looks down by just 1.5 m, so it aims at a point
    // 1 m above the bike's origin.
    EXPECT_TRUE(near(camera.forward(), engine::normalized(Vec3{6, -1.5f, 0}), 1e-4f));
    chase.followSharpness = 6;
    bike.setPosition({25, 0, 5});
    frames(1);
    // The bike's move of 20 m shifts the camera's place from x = -1 to 19. After one frame it must
    // lie strictly between them, having started to move but not jumped.
    EXPECT_GT(camera.position().x, -1);
    EXPECT_LT(camera.position().x, 19) << "eases toward its place";
}

} // namespace
} // namespace kitstest
