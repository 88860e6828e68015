// startmission: starting play from the mission dialog, and releasing the back key a frame later.
#include "game/mission/startmission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/TimeController.h"

bool startmission::again = true;
bool startmission::isMissionStarted = false;

void startmission::onFirstRun() {
    // again is not touched: the back key stays locked as the last scene left it.
    isMissionStarted = false;
}

void startmission::StartMission() {
    engine::requireComponent<engine::AudioSource>(object()).playOnce(btnsound);
    isMissionStarted = true;
    missionDialoge->setActive(false);
    startSequence("mission");
    engine::requireOnTagged<TimeController>(world(), "MainCamera").setEnabled(true);
    SmoothFollow& follow = engine::requireOnTagged<SmoothFollow>(world(), "MainCamera");
    follow.setEnabled(true);
    // Both in this frame, so the camera only ever moves under the second.
    follow.player_cams();
    follow.CameraSwitch(maincam.require(), 20, 10);
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").ShowUI();
}

engine::Sequence startmission::mission() {
    // The press that started play must not also pause it: the key is released
    // only from the next frame on.
    co_await engine::waitSeconds(0);
    engine::requireOnTagged<TimeController>(world(), "MainCamera").setEnabled(true);
    again = false;
}

void startmission::describe(engine::TypeBuilder<startmission>& b) {
    b.field("maincam", &startmission::maincam)
        .field("missionDialoge", &startmission::missionDialoge)
        .field("btnsound", &startmission::btnsound)
        .field("statementtxt", &startmission::statementtxt)
        .field("counter", &startmission::counter)
        .staticField("again", &startmission::again)
        .staticField("isMissionStarted", &startmission::isMissionStarted)
        .op("StartMission", &startmission::StartMission)
        .sequence("mission", &startmission::mission);
}
