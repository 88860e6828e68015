// The five fly drivers: fixed steps, 60 a second of game time, in the form's own space while their
// flags are set.
#include <functional>
#include <string>

#include "engine/math/Quat.h"
#include "game/mission/BikeflyContrloler.h"
#include "game/mission/Carflycontroler.h"
#include "game/mission/Helicoptercontroler.h"
#include "game/mission/PlaneControler.h"
#include "game/mission/Roboflycontroler.h"
#include "tests/game/mission/MissionTestSupport.h"

namespace missiontest {
namespace {

struct Driver {
    const char* name;
    std::function<void(engine::SceneObject&)> add;
    bool* forward;
    bool* up;
    float forwardStep;
    float upStep;
};

const Driver kDrivers[] = {
    {"Roboflycontroler", [](engine::SceneObject& o) { o.addComponent<Roboflycontroler>(); },
     &Roboflycontroler::car_trans_check, &Roboflycontroler::car_trans_up_check, 0.001f, 0.2f},
    {"Carflycontroler", [](engine::SceneObject& o) { o.addComponent<Carflycontroler>(); },
     &Carflycontroler::car_trans_check, &Carflycontroler::car_trans_up_check, 0.8f, 0.2f},
    {"BikeflyContrloler", [](engine::SceneObject& o) { o.addComponent<BikeflyContrloler>(); },
     &BikeflyContrloler::bike_trans_check, &BikeflyContrloler::bike_trans_up_check, 0.7f, 0.3f},
    {"Helicoptercontroler", [](engine::SceneObject& o) { o.addComponent<Helicoptercontroler>(); },
     &Helicoptercontroler::heli_trans_check, &Helicoptercontroler::heli_trans_up_check, 0.7f, 0.2f},
    {"PlaneControler", [](engine::SceneObject& o) { o.addComponent<PlaneControler>(); },
     &PlaneControler::plane_trans_check, &PlaneControler::plane_trans_up_check, 1.0f, 0.2f},
};

class FlyDriverTest : public MissionTest {};

// One form alone in a world, turned to a heading of 90: its own forward is the world's +x,
// so a step along the world's z would show as a fault.
struct FlyingForm {
    explicit FlyingForm(const Driver& driver) {
        form = &world.createObject("form");
        form->setPosition({5, 10, -3});
        form->setRotation(engine::Quat::fromEuler(0, 90, 0));
        driver.add(*form);
        world.start(*form);
    }
    engine::World world;
    engine::SceneObject* form = nullptr;
};

TEST_F(FlyDriverTest, EachDriverSteps60TimesASecondForwardAndUpInItsOwnSpace) {
    struct Flags {
        bool forward;
        bool up;
    };
    const Flags flagCases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // 60, 120, 20 and 4 frames a second: a step a frame, every other frame, 3 and 15 a frame.
    constexpr int kFrames = 10;
    struct Rate {
        float frameSeconds;
        int steps; // in kFrames frames
    };
    const Rate rates[] = {{1.0f / 60.0f, 10}, {1.0f / 120.0f, 5}, {0.05f, 30}, {0.25f, 150}};
    for (const Driver& driver : kDrivers) {
        for (const Flags& flags : flagCases) {
            for (const auto [frameSeconds, steps] : rates) {
                SCOPED_TRACE(engine::cat(driver.name, " forward ", flags.forward, " up ", flags.up,
                                         " frame ", frameSeconds));
                FlyingForm flying(driver);
                flying.world.step(frameSeconds); // the first run, which clears both flags
                *driver.forward = flags.forward;
                *driver.up = flags.up;
                for (int i = 0; i < kFrames; ++i)
                    flying.world.step(frameSeconds);
                const engine::Vec3 at = flying.form->position();
                const float ahead = flags.forward ? driver.forwardStep * steps : 0.0f;
                const float rise = flags.up ? driver.upStep * steps : 0.0f;
                EXPECT_NEAR(at.x, 5 + ahead, 1e-3f); // up to 150 steps summed in floats
                EXPECT_NEAR(at.y, 10 + rise, 1e-3f);
                EXPECT_NEAR(at.z, -3, 1e-3f);
                engine::registry().resetStatics();
            }
        }
    }
}

// Flags left set by an earlier mission must not launch a form the moment it first appears.
TEST_F(FlyDriverTest, TheFirstRunClearsBothFlags) {
    for (const Driver& driver : kDrivers) {
        SCOPED_TRACE(driver.name);
        *driver.forward = true;
        *driver.up = true;
        FlyingForm flying(driver);
        flying.world.step(kFrame);
        EXPECT_FALSE(*driver.forward);
        EXPECT_FALSE(*driver.up);
        EXPECT_NEAR(flying.form->position().y, 10, 1e-6f);
    }
}

// With the game frozen (pause, the end-of-mission dialogs) a flying form stays where it is.
TEST_F(FlyDriverTest, AFrozenGameHoldsAFlyingFormInPlace) {
    for (const Driver& driver : kDrivers) {
        SCOPED_TRACE(driver.name);
        FlyingForm flying(driver);
        flying.world.step(kFrame);
        *driver.forward = true;
        *driver.up = true;
        flying.world.setTimeScale(0);
        for (int i = 0; i < 5; ++i)
            flying.world.step(kFrame);
        EXPECT_NEAR(flying.form->position().x, 5, 1e-6f);
        EXPECT_NEAR(flying.form->position().y, 10, 1e-6f);
        flying.world.setTimeScale(1);
        flying.world.step(kFrame);
        EXPECT_NEAR(flying.form->position().x, 5 + driver.forwardStep, 1e-4f);
        EXPECT_NEAR(flying.form->position().y, 10 + driver.upStep, 1e-4f);
        engine::registry().resetStatics();
    }
}

} // namespace
} // namespace missiontest
