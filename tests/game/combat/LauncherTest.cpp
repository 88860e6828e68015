// The player's launcher and switcher: the fire-rate rule, the clip and its reload, spread,
// barrels, muzzle flashes and shells, the lock-on, the weapon switch and the fire button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "game/mission/WeaponController.h"
#include "game/mission/WeaponLauncher.h"
#include "game/mission/WeaponMount.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using namespace combattest;

// A launcher at the origin looking along +Z, firing plain "round" projectiles.
bool isLocked(const WeaponLauncher& launcher) {
    // The lock is held as an object handle in a field that is read by its name, "target". It
    // counts as a lock while that handle resolves to an object.
    return engine::objectTable().resolve(
               fieldValue<engine::ObjectHandle>(launcher, "target").handle) != nullptr;
}

// Makes the templates in SetUp but leaves the scene to makeLauncher, or to arm in the derived
// fixture. The templates belong to the fixture and not to a scene, so a test may replace its scene
// and go on firing the same rounds. TearDown drops the scene before the base class cleans up.
class LauncherTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        round = &templates.make(templates.prototype("round"));
        engine::SceneObject& flash = templates.prototype("flash");
        muzzle = &templates.make(flash);
        engine::SceneObject& casing = templates.prototype("shell");
        casing.addComponent<engine::Rigidbody>().setUseGravity(false);
        shell = &templates.make(casing);
    }
    void TearDown() override {
        scene.reset();
        CombatTest::TearDown();
    }

    // Each call replaces the scene, which ends the previous launcher and gun, so references from
    // an earlier call must not be used again. No frame has run when it returns, and the test can
    // set the launcher's fields before its first update.
    WeaponLauncher& makeLauncher() {
        scene.emplace();
        gun = &scene->add("gun");
        auto& l = gun->addComponent<WeaponLauncher>();
        l.Missile = round;
        l.SoundGun = {{"bang"}};
        l.SoundReloading = {"reloading"};
        l.SoundReloaded = {"reloaded"};
        return l;
    }
    int rounds() const { return scene->countNamed("round"); }
    // Counts the world's pending delayed calls. Tests compare the count before and after a shot,
    // since the total may include calls from elsewhere.
    size_t goalChecks() const { return scene->world.pendingCallCount(); }

    Templates templates;
    const engine::Template* round = nullptr;
    const engine::Template* muzzle = nullptr;
    const engine::Template* shell = nullptr;
    std::optional<CombatScene> scene;
    engine::SceneObject* gun = nullptr;
};

TEST_F(LauncherTest, AHeldTriggerFiresAtMostOnceInTwiceTheFireRate) {
    WeaponLauncher& launcher = makeLauncher();
    // Without this the clip of ten could run out and its reload would add gaps of its own, hiding
    // the spacing that the fire rate gives.
    launcher.InfinityAmmo = true;
    std::vector<double> shotTimes;
    for (int frame = 0; frame < 120; ++frame) {
        const int before = rounds();
        launcher.Shoot();
        // A shot is recognised by the number of rounds going up across the call, because most
        // presses are refused while the trigger is held.
        if (rounds() > before) shotTimes.push_back(scene->world.time().clock);
        scene->frames(1);
    }
    ASSERT_GE(shotTimes.size(), 9u);
    for (size_t i = 1; i < shotTimes.size(); ++i)
        EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 0.2 - 1e-6) << "shot " << i;
    EXPECT_LE(shotTimes.size(), 10u) << "2 s of holding at 0.2 s a shot";
    EXPECT_TRUE(launcher.Reloading) << "an endless clip still enters its reload after a shot";
}

TEST_F(LauncherTest, AnEmptyClipRefusesUntilTheReloadHasFilledIt) {
    WeaponLauncher& launcher = makeLauncher();
    // With no wait between shots, each of the eleven presses is decided by the clip alone: ten
    // fire and take Ammo from 10 to 0, and the last finds it empty.
    launcher.FireRate = 0;
    launcher.ReloadTime = 1;
    scene->frames(1); // its first run takes the audio source
    for (int press = 0; press < 11; ++press) {
        launcher.Shoot();
        scene->frames(1);
    }
    EXPECT_EQ(rounds(), 10) << "the eleventh press does nothing";
    EXPECT_EQ(launcher.Ammo, 0);
    EXPECT_TRUE(launcher.Reloading);
    EXPECT_EQ(soundsStarted("reloading"), 1);
    EXPECT_EQ(soundsStarted("bang"), 10);
    // The process runs down from 1 to 0 as the share of the reload still to go. With a ReloadTime
    // of 1 s it is near 0.5 after half a second, and the further 0.55 s carries it past the end,
    // where the clip is filled and the second sound plays.
    EXPECT_GT(launcher.ReloadingProcess, 0.9f);
    scene->seconds(0.5f);
    EXPECT_NEAR(launcher.ReloadingProcess, 0.5f, 0.05f);
    EXPECT_EQ(soundsStarted("reloaded"), 0);
    scene->seconds(0.55f);
    EXPECT_FALSE(launcher.Reloading);
    EXPECT_EQ(launcher.Ammo, 10);
    EXPECT_EQ(soundsStarted("reloaded"), 1);
    launcher.Shoot();
    EXPECT_EQ(rounds(), 11);
}

TEST_F(LauncherTest, SpreadTiltsEachRoundByAtMostSpreadHundredthsPerAxis) {
    struct Case {
        float spread;
        float maxTilt; // of each axis of the round's direction, before normalising
    };
    // A spread of 10 allows a tilt of 10 / 100 = 0.1 on each axis, and the limits add about one
    // percent for rounding.
    for (const Case c : {Case{0, 1e-5f}, Case{1, 0.0101f}, Case{10, 0.101f}}) {
        SCOPED_TRACE(engine::cat("spread ", c.spread));
        // A new scene for each case keeps the rounds of the case before out of the count of 20
        // below.
        WeaponLauncher& launcher = makeLauncher();
        launcher.Spread = c.spread;
        launcher.NumBullet = 20;
        launcher.InfinityAmmo = true;
        // The fire rate keeps its default here and there is just one press, so the clock first
        // runs about 0.17 s to let that press through.
        scene->frames(10);
        launcher.Shoot();
        float widest = 0;
        for (engine::SceneObject* root : scene->world.allRoots()) {
            if (root->name() != "round") continue;
            // Dividing by z undoes the normalising and gives back the tilt that was added to a
            // forward of 1. A tilt of 0.1 leaves a unit direction of about (0.0995, 0, 0.995), and
            // 0.0995 / 0.995 is 0.1 again.
            const engine::Vec3 f = root->forward() / root->forward().z;
            widest = std::max({widest, std::fabs(f.x), std::fabs(f.y)});
        }
        EXPECT_EQ(rounds(), 20);
        EXPECT_LE(widest, c.maxTilt);
        // The draws are random, so the lower bound is loose: the widest of 20 rounds needs to
        // reach just a quarter of the limit.
        if (c.spread > 0) {
            EXPECT_GT(widest, c.maxTilt / 4) << "the draws do spread";
        }
    }
}

TEST_F(LauncherTest, BarrelsTakeTurnsAndTheMuzzleFlashIsTheirsForItsLifeTime) {
    WeaponLauncher& launcher = makeLauncher();
    engine::World& world = scene->world;
    engine::SceneObject& left = world.createObject("left", gun);
    left.setLocalPosition({-1, 0, 0});
    engine::SceneObject& right = world.createObject("right", gun);
    right.setLocalPosition({1, 0, 0});
    launcher.MissileOuter = {&left, &right};
    // The exits are listed in the opposite order to the barrels to show which index a shell uses.
    // The first shot leaves barrel 0 at x = -1, and its shell takes entry 1 of this list, which is
    // also at x = -1. Lists in the same order would put the shell at x = 1.
    launcher.ShellOuter = {&right, &left};
    launcher.Muzzle = muzzle;
    launcher.MuzzleLifeTime = 0.5f;
    launcher.Shell = shell;
    launcher.ShellLifeTime = 1;
    launcher.FireRate = 0;
    LogCapture log;
    scene->frames(1);
    // Taken after the first frame and right before the shot, so the difference holds just the
    // calls that this one shot schedules.
    const size_t checksBefore = goalChecks();
    launcher.NumBullet = 3;
    launcher.Shoot();
    EXPECT_EQ(goalChecks() - checksBefore, 4u) << "one for the flash, one a round";
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "firebuttonin"), 1);
    ASSERT_EQ(left.children().size(), 1u);
    EXPECT_EQ(left.children()[0]->name(), "flash");
    for (engine::SceneObject* root : world.allRoots()) {
        if (root->name() == "round") {
            EXPECT_NEAR(root->position().x, -1, 1e-4f);
        }
        if (root->name() == "shell") {
            EXPECT_NEAR(root->position().x, -1, 1e-4f) << "the exit of the next barrel's number";
        }
    }
    scene->frames(1);
    launcher.NumBullet = 1;
    launcher.Shoot();
    ASSERT_EQ(right.children().size(), 1u);
    // Ammo is spent by the shot and not by the round: the first shot sent out three rounds and the
    // second one, yet the clip goes from 10 to 8.
    EXPECT_EQ(launcher.Ammo, 8);
    EXPECT_EQ(scene->countNamed("shell"), 2);
    // The two shots are one frame apart. After 0.55 s both flashes have outlived their 0.5 s while
    // the shells, with 1 s, remain; another 0.5 s brings the total to 1.05 s and ends the shells
    // too.
    scene->seconds(0.55f);
    EXPECT_EQ(scene->countNamed("flash"), 0);
    EXPECT_EQ(scene->countNamed("shell"), 2);
    scene->seconds(0.5f);
    EXPECT_EQ(scene->countNamed("shell"), 0);
}

TEST_F(LauncherTest, AShortShellExitListIsASceneFaultNotACrash) {
    WeaponLauncher& launcher = makeLauncher();
    engine::SceneObject& a = scene->world.createObject("a", gun);
    engine::SceneObject& b = scene->world.createObject("b", gun);
    launcher.MissileOuter = {&a, &b};
    // There are two barrels but one exit. The first shot already asks for the exit at index 1, as
    // the shell uses the next barrel's number, so a single shot is enough to run past the list.
    launcher.ShellOuter = {&a};
    launcher.Shell = shell;
    LogCapture log;
    scene->frames(10);
    // The guard reports what goes wrong inside the call as one logged error, and the test carries
    // on after it.
    scene->world.guard(&launcher, "test", [&] { launcher.Shoot(); });
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(LauncherTest, TheNearestTargetInTheConeLocksAndIsLostOutsideIt) {
    WeaponLauncher& launcher = makeLauncher();
    launcher.Seeker = true;
    launcher.TimeToLock = 0.5f;
    engine::SceneObject& far = scene->add("far", "Enemy", {0, 0, 60});
    engine::SceneObject& near = scene->add("near", "Enemy", {2, 0, 30});
    scene->add("behind", "Enemy", {0, 0, -10});
    scene->add("aside", "Enemy", {30, 0, 10});
    scene->add("beyond", "Enemy", {0, 0, 300});
    // Twenty frames are about 0.33 s, short of the 0.5 s needed, and the next twenty bring it to
    // about 0.67 s. The three objects behind, aside and beyond must never win, although the one
    // behind is the closest of all.
    scene->frames(20);
    EXPECT_FALSE(isLocked(launcher)) << "not before TimeToLock";
    scene->frames(20);
    EXPECT_TRUE(missiontest::refersTo(launcher, "target", near));
    // At (40, 0, 30) the target is about 53 degrees off the launcher's axis.
    near.setPosition({40, 0, 30}); // out of the cone: the search takes the next one at once
    scene->frames(1);
    EXPECT_TRUE(missiontest::refersTo(launcher, "target", far));
    // Nothing is left to take over: the other target is still off to the side, and the one at 300
    // is farther away still. The lock is therefore really lost, which starts the wait again.
    far.setPosition({0, 0, 250}); // beyond DistanceLock: lost
    scene->frames(1);
    EXPECT_FALSE(isLocked(launcher));
    near.setPosition({0, 0, 40});
    scene->frames(1);
    EXPECT_FALSE(isLocked(launcher)) << "a new lock waits TimeToLock after a loss";
    // With the frame already run this is about 0.47 s after the loss, just under TimeToLock, and
    // the next 0.1 s crosses it.
    scene->seconds(0.45f);
    EXPECT_FALSE(isLocked(launcher));
    scene->seconds(0.1f);
    EXPECT_TRUE(missiontest::refersTo(launcher, "target", near));
    // Takes effect within the call, with no frame needed.
    launcher.Unlock();
    EXPECT_FALSE(isLocked(launcher));
}

TEST_F(LauncherTest, RoundsCarryTheOwnerAndTheLock) {
    WeaponLauncher& launcher = makeLauncher();
    engine::SceneObject& mover = templates.prototype("missile");
    mover.addComponent<WeaponBase>();
    // The plain round has no WeaponBase, so this test fires a template that carries one, where the
    // target and the owner can be read back.
    launcher.Missile = &templates.make(mover);
    launcher.Seeker = true;
    launcher.TimeToLock = 0;
    engine::SceneObject& enemy = scene->add("enemy", "Enemy", {0, 0, 20});
    scene->frames(10);
    launcher.Shoot();
    engine::SceneObject* fired = scene->world.findByName("missile");
    ASSERT_NE(fired, nullptr);
    auto* base = fired->getComponent<WeaponBase>();
    EXPECT_TRUE(base->Target == &enemy);
    EXPECT_TRUE(base->Owner == gun) << "a launcher at the root owns its rounds";
}

TEST_F(LauncherTest, TheMarkersShowTheLockWithItsDistanceAndEveryLockableObject) {
    WeaponLauncher& launcher = makeLauncher();
    launcher.Seeker = true;
    launcher.TimeToLock = 0;
    launcher.TargetLockOnTexture = {"lockon"};
    launcher.TargetLockedTexture = {"locked"};
    engine::SceneObject& eye = scene->add("eye", "MainCamera", {0, 0, -10});
    eye.addComponent<engine::Camera>();
    scene->add("Tank", "Enemy", {0, 0, 123.6f});
    scene->add("Other", "Enemy", {0, 0, 150});
    scene->add("Behind", "Enemy", {0, 0, -30});
    // The lock must be in place before the overlay is drawn by hand below, and it is taken by the
    // launcher's update.
    scene->frames(2);
    engine::Overlay& overlay = engine::overlay();
    overlay.setScreenSize({1280, 720});
    // Clears the draw list, so the indexes below count from the launcher's first element. The same
    // reset later makes the empty list meaningful once ShowHUD is off.
    overlay.reset();
    launcher.onOverlay();
    const engine::DrawList& drawn = overlay.drawList();
    // Each marker is a frame of four edges, so what it marks stays in view.
    ASSERT_EQ(drawn.size(), 13u) << "the lock, its label, and both objects in the cone as lockable";
    // The list holds 4 edges for the lock, 1 label and 2 times 4 edges for the lockable objects,
    // 13 in all. The locked tank is drawn in both styles, and the object behind adds nothing.
    for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(drawn[edge].sprite, "locked") << edge;
    // The tank lies straight ahead of the camera, so its marker is centred on (640, 360) and the
    // 64 pixel frame starts 32 pixels to the left and above. Edge 0 is the top one and edge 3 the
    // right one.
    EXPECT_NEAR(drawn[0].rect.x, 640 - 32, 0.01f);
    EXPECT_NEAR(drawn[0].rect.y, 360 - 32, 0.01f);
    EXPECT_NEAR(drawn[0].rect.width, 64, 0.01f);
    EXPECT_NEAR(drawn[0].rect.height, WeaponLauncher::kLockedFramePixels, 0.01f);
    EXPECT_NEAR(drawn[3].rect.x, 640 + 32 - WeaponLauncher::kLockedFramePixels, 0.01f);
    // The distance is cut to whole metres, not rounded, and measured from the launcher at the
    // origin: 123.6 becomes 123, while the camera is 133.6 away.
    EXPECT_EQ(drawn[4].text, "Tank 123m.");
    EXPECT_NEAR(drawn[4].rect.x, 680, 0.01f);
    EXPECT_NEAR(drawn[4].rect.y, 360, 0.01f);
    EXPECT_EQ(drawn[5].sprite, "lockon");
    EXPECT_NEAR(drawn[5].rect.height, WeaponLauncher::kLockableFramePixels, 0.01f);
    EXPECT_EQ(drawn[12].sprite, "lockon");
    launcher.ShowHUD = false;
    overlay.reset();
    launcher.onOverlay();
    EXPECT_TRUE(overlay.drawList().empty());
}

TEST_F(LauncherTest, RecoilSpinsItsPartAndDiesAway) {
    WeaponLauncher& launcher = makeLauncher();
    engine::SceneObject& barrel = scene->world.createObject("barrel", gun);
    launcher.TorqueObject = &barrel;
    launcher.TorqueSpeedAxis = {0, 0, 600};
    launcher.InfinityAmmo = true;
    scene->frames(10);
    launcher.Shoot();
    // Six frames are a tenth of a second, so a steady 600 degrees a second would turn the part by
    // 60. Staying below that shows the spin is already dying away.
    scene->frames(6);
    const float turned = std::fabs(barrel.localEulerAngles().z);
    EXPECT_GT(turned, 30.0f);
    EXPECT_LT(turned, 60.0f) << "600 degrees a second for a tenth, slowing";
    EXPECT_LT(engine::length(fieldValue<engine::Vec3>(launcher, "torqueTemp")), 600.0f);
}

// The switcher on "controls": the weapon at the nozzle, the held button, the cycle and icons.
class SwitcherTest : public LauncherTest {
  protected:
    // Builds the whole switcher scene and must be called once in a test: the launchers are
    // appended to a list that is not cleared, and a second call would leave pointers into the
    // replaced scene. The weapon, model and icon lists are filled in step, so one index selects
    // the matching entry in each.
    void arm() {
        scene.emplace();
        engine::World& world = scene->world;
        engine::SceneObject& robot = *scene->mission.players[0];
        // As a child of the robot the nozzle moves and turns with it.
        nozzle = &world.createObject("rocketnozzle", &robot);
        nozzle->setLocalPosition({0, 2, 1});
        auto& switcher = scene->mission.controls->addComponent<WeaponController>();
        controller = &switcher;
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& weapon = scene->add(engine::cat("weapon", i));
            auto& l = weapon.addComponent<WeaponLauncher>();
            l.Missile = round;
            l.InfinityAmmo = true;
            launchers.push_back(&l);
            switcher.WeaponLists.emplace_back(&weapon);
            switcher.roboweaponlist.emplace_back(&scene->add(engine::cat("model", i)));
            switcher.images.push_back({engine::cat("icon", i)});
        }
        button = &scene->add("weaponsbuttons").addComponent<engine::Image>();
        switcher.weaponsbuttons = &button->object();
        scene->frames(1);
    }

    engine::SceneObject* nozzle = nullptr;
    WeaponController* controller = nullptr;
    std::vector<WeaponLauncher*> launchers;
    engine::Image* button = nullptr;
};

TEST_F(SwitcherTest, HoldingFireMovesTheWeaponToTheNozzleAndFiresAtItsRate) {
    arm();
    controller->CurrentWeapon = 2;
    controller->onfireweapon(true);
    scene->frames(60);
    controller->onfireweapon(false);
    const engine::SceneObject& weapon = launchers[2]->object();
    EXPECT_NEAR(engine::distance(weapon.position(), nozzle->position()), 0, 1e-4f);
    // The frames that follow the release must leave this count as it is, which shows that letting
    // go stops the fire and not just the next shot.
    EXPECT_EQ(rounds(), 5) << "1 s held at 0.2 s a shot";
    scene->frames(30);
    EXPECT_EQ(rounds(), 5);
    EXPECT_FALSE(fieldValue<bool>(*controller, "checkfire"));
}

TEST_F(SwitcherTest, FourSwitchesComeBackToTheFirstWeaponAndItsIcon) {
    arm();
    // The icons expected after each press. The index starts at 0, so the first press shows icon1
    // and the fourth wraps from 3 back to 0.
    const char* icons[] = {"icon1", "icon2", "icon3", "icon0"};
    for (int i = 0; i < 4; ++i) {
        controller->changeweaponsystem();
        EXPECT_EQ(controller->CurrentWeapon, (i + 1) % 4);
        EXPECT_EQ(button->sprite.name, icons[i]);
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(controller->roboweaponlist[static_cast<size_t>(m)]->activeSelf(),
                      m == (i + 1) % 4);
    }
}

TEST_F(SwitcherTest, OnOtherFormsTheRobotsModelsStayAsTheyAre) {
    arm();
    // The robot's name decides whether a switch touches the models. Under this name all four stay
    // active, where the test above leaves one.
    scene->mission.players[0]->setName("car");
    controller->changeweaponsystem();
    for (const auto& model : controller->roboweaponlist)
        EXPECT_TRUE(model->activeSelf());
}

TEST_F(SwitcherTest, LaunchingByIndexSelectsAndFiresThatWeapon) {
    arm();
    // Lets the fire-rate wait pass, because the launch is checked right after the call with no
    // frame between.
    scene->frames(10);
    controller->LaunchWeapon(3);
    EXPECT_EQ(controller->CurrentWeapon, 3);
    EXPECT_EQ(rounds(), 1);
    controller->LaunchWeapon(7); // outside the list: selected, nothing fires
    EXPECT_EQ(rounds(), 1);
    LogCapture log;
    scene->world.guard(controller, "test", [&] { controller->fireweapon(); });
    EXPECT_EQ(log.errors.size(), 1u) << "placing weapon 7 is a scene fault";
}

// The weapons ride on the nozzle while selected, between shots too, and only the selected one
// shows its lock-on markers, and only while the HUD's weapon button is up in a running game.
TEST_F(SwitcherTest, TheSelectedWeaponRidesOnTheNozzleAndAloneShowsItsMarkers) {
    arm();
    // Added after arm, so the switcher tests above run without mounts and see a weapon moved by
    // firing alone.
    for (WeaponLauncher* l : launchers)
        l->object().addComponent<WeaponMount>();
    scene->frames(1);
    engine::SceneObject& robot = *scene->mission.players[0];
    // Moving and turning the robot takes the nozzle away from where the weapons were, so a weapon
    // found there without a shot must have followed it.
    robot.setPosition({5, 0, 7});
    robot.setEulerAngles({0, 90, 0});
    controller->CurrentWeapon = 1;
    scene->frames(1);
    for (int i = 0; i < 4; ++i) {
        const engine::SceneObject& weapon = launchers[static_cast<size_t>(i)]->object();
        // Compares both ways: weapon 1 has to be at the nozzle and the other three must not be.
        EXPECT_EQ(engine::distance(weapon.position(), nozzle->position()) < 1e-4f, i == 1) << i;
        EXPECT_EQ(launchers[static_cast<size_t>(i)]->ShowHUD, i == 1) << i;
    }
    EXPECT_NEAR(launchers[1]->object().eulerAngles().y, 90, 1e-3f);
    button->object().setActive(false);
    scene->frames(1);
    EXPECT_FALSE(launchers[1]->ShowHUD) << "no markers while the HUD's controls are hidden";
    button->object().setActive(true);
    scene->world.setTimeScale(0);
    scene->frames(1);
    EXPECT_FALSE(launchers[1]->ShowHUD) << "no markers while the game is paused";
}

} // namespace
