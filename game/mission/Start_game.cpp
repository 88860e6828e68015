// Start_game: the first intro shot, and the end of the intro with the mission line by build index.
#include "game/mission/Start_game.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/TimeController.h"

void Start_game::onFirstRun() {
    engine::requireOnTagged<SmoothFollow>(world(), "MainCamera").setEnabled(true);
    startSequence("displayfirstcam");
    // Stops the shot before its wait can end, in this same frame.
    stopstartanim();
}

engine::Sequence Start_game::displayfirstcam() {
    SmoothFollow& follow = engine::requireOnTagged<SmoothFollow>(world(), "MainCamera");
    follow.target = cam.require();
    follow.distance = 10;
    follow.height = 5;
    co_await engine::waitSeconds(13);
}

void Start_game::stopstartanim() {
    stopAllSequences();
    // The intro's own scene, which is the loaded one; -1 for a scene not in the build list.
    const engine::SceneInfo* scene = world().sceneInfo(object().scene());
    const int buildIndex = scene ? scene->buildIndex : -1;
    if (buildIndex >= 2 && buildIndex <= 4)
        statementtxt->text = "Go Fight with Gangster";
    else if (buildIndex == 5)
        statementtxt->text = "Plant the bomb on the Army Jeep";
    else if (buildIndex == 6)
        statementtxt->text = "Plant the bomb on the Bridge";
    dialogmission->setActive(true);
    SmoothFollow& follow = engine::requireOnTagged<SmoothFollow>(world(), "MainCamera");
    follow.setEnabled(false);
    animationstopbt->setActive(false);
    dialogmission->setActive(false);
    engine::requireOnTagged<TimeController>(world(), "MainCamera").setEnabled(true);
    follow.setEnabled(true);
    // The player's own view first, then the mission view, in one frame: only
    // the second ever moves the camera.
    follow.target = follow.playercam;
    follow.distance = 0;
    follow.height = 0;
    follow.target = maincam.require();
    follow.distance = 44;
    follow.height = 10;
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ShowUI();
    object().setActive(false);
}

void Start_game::describe(engine::TypeBuilder<Start_game>& b) {
    b.field("dialogmission", &Start_game::dialogmission)
        .field("animationstopbt", &Start_game::animationstopbt)
        .field("cam", &Start_game::cam)
        .field("maincam", &Start_game::maincam)
        .field("statementtxt", &Start_game::statementtxt)
        .field("cam1", &Start_game::cam1)
        .field("cam2", &Start_game::cam2)
        .field("cam3", &Start_game::cam3)
        .field("cam4", &Start_game::cam4)
        .field("metalsound", &Start_game::metalsound)
        .field("audio", &Start_game::audio)
        .op("stopstartanim", &Start_game::stopstartanim)
        .sequence("displayfirstcam", &Start_game::displayfirstcam);
}
