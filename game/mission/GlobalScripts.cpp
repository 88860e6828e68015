// GlobalScripts: the shared values and their registration under the class name.
#include "game/mission/GlobalScripts.h"

#include "engine/core/TypeBuilder.h"

int32_t GlobalScripts::mainmenu_checkbt = 0;
GlobalScripts::GameState GlobalScripts::gameState = GlobalScripts::GameState::GameReady;
float GlobalScripts::damage_player = 0;
bool GlobalScripts::HeadShot = false;
int32_t GlobalScripts::DimndCount = 0;
int32_t GlobalScripts::CurrLevelIndex = 0;
bool GlobalScripts::currIndex = false;

void GlobalScripts::registerStatics() {
    // The registry keeps the value each field has now as its start value, so
    // this must run before anything writes them.
    engine::addStaticField("GlobalScripts", "mainmenu_checkbt", &mainmenu_checkbt);
    engine::addStaticField("GlobalScripts", "gameState", &gameState);
    engine::addStaticField("GlobalScripts", "damage_player", &damage_player);
    engine::addStaticField("GlobalScripts", "HeadShot", &HeadShot);
    engine::addStaticField("GlobalScripts", "DimndCount", &DimndCount);
    engine::addStaticField("GlobalScripts", "CurrLevelIndex", &CurrLevelIndex);
    engine::addStaticField("GlobalScripts", "currIndex", &currIndex);
}
