// The mission flow's fixtures: the main camera with its dialogs, timer and follow camera, the
// mission dialog with its start button, built in code around the mission scene.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Store.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/TimeController.h"
#include "game/mission/startmission.h"
#include "tests/game/mission/MissionTestSupport.h"

namespace missiontest {

// A fresh store, recordings and input for every test.
class FlowTest : public MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::store().deleteAll();
        engine::clearRecordings();
        engine::input().reset();
    }
};

// The main camera of a mission scene ("Main Camera", tagged "MainCamera") with
// GameDialogs, TimeController (disabled until play starts), SmoothFollow and an
// audio source, and every dialog and HUD object they switch, as the scene files
// leave them: HUD shown, dialogs hidden.
class CameraRig {
  public:
    // `drivingPanel` is the car controller's panel when the scene has one.
    explicit CameraRig(engine::World& world, engine::SceneObject* drivingPanel = nullptr)
        : world(world) {
        camera = &root("Main Camera", true);
        camera->setTag("MainCamera");
        dialogs = &camera->addComponent<GameDialogs>();
        timer = &camera->addComponent<TimeController>();
        timer->setEnabled(false);
        follow = &camera->addComponent<SmoothFollow>();
        follow->setEnabled(false);
        camera->addComponent<engine::AudioSource>();
        auto& d = *dialogs;
        d.btn_Paused = &root("btn_Paused", true);
        d.timebg = &root("timebg", true);
        d.GameControls = &root("GameControls", true);
        d.rcccanvas = drivingPanel ? drivingPanel : &root("rcccanvas", true);
        d.paused = &root("paused", false);
        d.success = &root("success", false);
        d.failed = &root("failed", false);
        d.timesup = &root("timesup", false);
        d.gameover = &root("gameover", false);
        d.DiagetHealth = &root("DiagetHealth", false);
        d.GetMoreNitros = &root("GetMoreNitros", false);
        d.DirectionPanal = &root("DirectionPanal", true);
        d.DialogMission = &root("DialogMission", false);
        d.zoomSprite = &root("zoomSprite", false);
        d.buttonSound = {"click"};
        d.finalTime = &label("finalTime");
        timer->timeTM = &label("timeTM");
        timer->buttonPaused = d.btn_Paused;
        timer->GameControls = d.GameControls;
        view = &root("missionView", true);
        view->setPosition({0, 0, 100});
        follow->playercam = &root("playercam", true);
    }

    // Adds the mission dialog and its start button (startmission on an object of its own).
    void addMissionDialog() {
        missionDialog = &root("missionDialoge", true);
        engine::SceneObject& button = root("startbutton", true);
        button.addComponent<engine::AudioSource>();
        starter = &button.addComponent<startmission>();
        starter->maincam = view;
        starter->missionDialoge = missionDialog;
        starter->btnsound = {"click"};
    }

    void start() { world.start(roots); }

    engine::World& world;
    engine::SceneObject* camera = nullptr;
    GameDialogs* dialogs = nullptr;
    TimeController* timer = nullptr;
    SmoothFollow* follow = nullptr;
    engine::SceneObject* view = nullptr;
    engine::SceneObject* missionDialog = nullptr;
    startmission* starter = nullptr;

  private:
    engine::SceneObject& root(const std::string& name, bool active) {
        engine::SceneObject& o = world.createObject(name);
        o.setActive(active);
        roots.push_back(&o);
        return o;
    }
    engine::Text& label(const std::string& name) {
        return root(name, true).addComponent<engine::Text>();
    }

    std::vector<engine::SceneObject*> roots;
};

// The mission scene for a level index with its camera rig and mission dialog,
// the back key latched each frame. The car panel of the controller is the rig's
// driving panel, as in "The City 1".
class FlowScene {
  public:
    explicit FlowScene(int32_t levelIndex)
        : mission(levelIndex), rig(mission.world, mission.playercanvas[0]) {
        rig.addMissionDialog();
        rig.start();
        mission.world.addSystem(inputSystem);
    }
    ~FlowScene() { mission.world.removeSystem(inputSystem); }
    FlowScene(const FlowScene&) = delete;
    FlowScene& operator=(const FlowScene&) = delete;

    void frames(int count) { mission.frames(count); }
    void pressBack() { engine::input().tapBack(); }

    MissionScene mission;
    CameraRig rig;

  private:
    engine::InputSystem inputSystem;
};

} // namespace missiontest
