// MissionFail: the failed dialog for a player's form in the failure zone.
#include "game/mission/MissionFail.h"

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "game/mission/GameDialogs.h"

void MissionFail::onTriggerEnter(engine::SceneObject& other) {
    if (!other.compareTag("Player")) return;
    engine::logInfo("col");
    engine::requireOnTagged<GameDialogs>(world(), "MainCamera").Dia_Failed();
}
