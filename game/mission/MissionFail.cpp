// MissionFail: the failed dialog for a player's form in the failure zone.
#include "game/mission/MissionFail.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/detail/MainCamera.h"

void MissionFail::onTriggerEnter(engine::SceneObject& other) {
    if (!other.compareTag("Player")) return;
    engine::logInfo("col");
    mission_detail::onMainCamera<GameDialogs>(world()).Dia_Failed();
}
