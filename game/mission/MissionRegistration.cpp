// The mission module's registration.
#include "game/mission/MissionRegistration.h"

#include "engine/audio/AudioSetup.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiRegistration.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/TargetFollow.h"

void registerMissionComponents() {
    // Mission scenes bind Text labels and audio sources to these components'
    // fields, so those types must be known to the scene files too.
    engine::registerUiComponents();
    engine::registerAudioComponents();
    GlobalScripts::registerStatics();
    auto& types = engine::registry();
    types.add<RoboTransformControler>("RoboTransformControler", &RoboTransformControler::describe);
    types.add<SmoothFollow>("SmoothFollow", &SmoothFollow::describe);
    types.add<TargetFollow>("TargetFollow", &TargetFollow::describe);
    types.add<GameDialogs>("GameDialogs", &GameDialogs::describe);
}
