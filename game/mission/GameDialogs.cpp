// GameDialogs: showing and hiding the HUD controls group.
#include "game/mission/GameDialogs.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

void GameDialogs::ShowUI() {
    btn_Paused->setActive(true);
    timebg->setActive(true);
    GameControls->setActive(true);
}

void GameDialogs::ClearUI() {
    GameControls->setActive(false);
    btn_Paused->setActive(false);
    timebg->setActive(false);
    rcccanvas->setActive(false);
}

void GameDialogs::describe(engine::TypeBuilder<GameDialogs>& b) {
    b.field("btn_Paused", &GameDialogs::btn_Paused)
        .field("timebg", &GameDialogs::timebg)
        .field("GameControls", &GameDialogs::GameControls)
        .field("rcccanvas", &GameDialogs::rcccanvas)
        .op("ShowUI", &GameDialogs::ShowUI)
        .op("ClearUI", &GameDialogs::ClearUI);
}
