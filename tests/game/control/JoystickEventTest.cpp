// JoystickEvent: the flying player's height band on "RightJoy" and the clip stop on "LeftJoy".
#include "game/control/JoystickEvent.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/kits/Joystick.h"
#include "game/mission/RoboTransformControler.h"
#include "tests/game/control/ControlTestSupport.h"

namespace controltest {
namespace {

// The fixture works in two steps: build() makes the whole scene, starts it and runs one frame,
// then drag() and release() work a stick by its name. The pointers below are null until build()
// has run and point to objects that the world keeps.
class JoystickEventTest : public ControlTest {
  protected:
    // The player sits under a carrier 100 units up, so local and world heights differ.
    void build(float localHeight, bool withClips = true) {
        carrier = &world.createObject("carrier");
        // A local height of 20 is a world height of 120 here, far over the band's top of 40, so a
        // band measured on world heights would fail the cases that expect 20 to stay 20.
        carrier->setPosition({0, 100, 0});
        player = &world.createObject("helicopter", carrier);
        player->setTag("Player");
        // x and z are set away from zero so that a clamp which rewrote the whole position, not
        // just y, would show.
        player->setLocalPosition({7, localHeight, -4});
        if (withClips) {
            clips = &player->addComponent<engine::ClipAnimation>();
            clips->clips = {"rotor"};
            clips->defaultClip = "rotor";
        }
        engine::SceneObject& bandObject = world.createObject("band");
        band = &bandObject.addComponent<JoystickEvent>();
        band->maxlowlevel = 5;
        band->maxHeight = 40;
        // The player is not listed as a root because it sits under the carrier.
        std::vector<engine::SceneObject*> roots = {carrier, &bandObject};
        for (const char* name : {"RightJoy", "LeftJoy", "playerjoystick"}) {
            engine::SceneObject& o = world.createObject(name);
            o.addComponent<engine::Joystick>().joystickName = name;
            roots.push_back(&o);
        }
        world.start(roots);
        frames(1);
    }
    void drag(const char* name, engine::Vec2 axis = {0, 1}) {
        // The stick stays held after drag() returns; only a release() of the same name lets it go.
        engine::findJoystick(world, name)->hold(axis);
        frames(2);
    }
    void release(const char* name) {
        engine::findJoystick(world, name)->release();
        frames(1);
    }

    engine::SceneObject* carrier = nullptr;
    engine::SceneObject* player = nullptr;
    engine::ClipAnimation* clips = nullptr;
    JoystickEvent* band = nullptr;
};

TEST_F(JoystickEventTest, AMoveOfRightJoyKeepsThePlayerWithinItsBand) {
    struct Case {
        float height;
        float expected;
    };
    // One height below the floor, one below zero, one above the top, one inside, and both limits.
    // 5 and 40 themselves count as inside and come back unchanged.
    const Case cases[] = {{3, 5}, {-20, 5}, {50, 40}, {20, 20}, {5, 5}, {40, 40}};
    build(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat("local height ", c.height));
        player->setLocalPosition({7, c.height, -4});
        drag("RightJoy");
        const engine::Vec3 local = player->localPosition();
        EXPECT_FLOAT_EQ(local.y, c.expected);
        EXPECT_FLOAT_EQ(local.x, 7);
        EXPECT_FLOAT_EQ(local.z, -4);
        release("RightJoy");
    }
}

TEST_F(JoystickEventTest, WithoutAMoveOfRightJoyTheBandIsNotEnforced) {
    build(3);
    drag("playerjoystick");
    drag("LeftJoy");
    // RightJoy was not held before this, so a release on its own must not pull the player into the
    // band either.
    release("RightJoy");
    EXPECT_FLOAT_EQ(player->localPosition().y, 3);
    // The same scene then lifts 3 to 5, which proves the band was wired up and the check above did
    // not pass for want of a player.
    drag("RightJoy");
    EXPECT_FLOAT_EQ(player->localPosition().y, 5);
}

// In flight the band holds every frame, whatever moved the player, once it has been inside it: a
// take-off from under the floor climbs into the band rather than jumping onto its floor.
TEST_F(JoystickEventTest, InFlightTheBandHoldsEveryFrameOnceReached) {
    build(-8);
    RoboTransformControler::flymode = true;
    frames(3);
    EXPECT_FLOAT_EQ(player->localPosition().y, -8) << "not yet inside the band";
    player->setLocalPosition({7, 10, -4});
    // This frame at 10, between 5 and 40, is what makes the band count as reached. The same -8
    // that was left alone above is lifted to 5 from here on.
    frames(1);
    const float cases[][2] = {{-8, 5}, {70, 40}, {20, 20}};
    for (const auto& [height, expected] : cases) {
        SCOPED_TRACE(engine::cat("local height ", height));
        player->setLocalPosition({7, height, -4});
        frames(1);
        EXPECT_FLOAT_EQ(player->localPosition().y, expected);
    }
    RoboTransformControler::flymode = false;
    player->setLocalPosition({7, -8, -4});
    // The flag stays down for two frames before it goes up again. Having reached the band in the
    // earlier flight does not carry over, so -8 stands in the new one as well.
    frames(2);
    EXPECT_FLOAT_EQ(player->localPosition().y, -8) << "landed: the band is the altitude stick's";
    RoboTransformControler::flymode = true;
    frames(2);
    EXPECT_FLOAT_EQ(player->localPosition().y, -8) << "a new flight starts outside the band";
}

TEST_F(JoystickEventTest, ReleasingLeftJoyStopsThePlayersClips) {
    build(20);
    // The default clip has to be playing by itself first, or the checks below would say nothing
    // about what stops it.
    ASSERT_TRUE(clips->isPlaying("rotor"));
    drag("RightJoy");
    release("RightJoy");
    drag("playerjoystick");
    release("playerjoystick");
    EXPECT_TRUE(clips->isPlaying("rotor"));
    // Holding LeftJoy leaves the clip running; the stop belongs to its release alone.
    drag("LeftJoy");
    EXPECT_TRUE(clips->isPlaying("rotor"));
    release("LeftJoy");
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(JoystickEventTest, APlayerWithoutClipsIsLeftAlone) {
    build(20, false);
    LogCapture log;
    drag("LeftJoy");
    release("LeftJoy");
    EXPECT_TRUE(log.errors.empty());
}

} // namespace
} // namespace controltest
