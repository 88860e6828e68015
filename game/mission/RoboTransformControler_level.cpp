// RoboTransformControler: the lock covers, the level table applied to the scene, the HUD labels.
#include "game/mission/RoboTransformControler.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/detail/MissionLevel.h"

using engine::arrayEntry;
using mission_detail::MissionLevel;

void RoboTransformControler::Show1() {
    if (GlobalScripts::CurrLevelIndex == 0) Snakebtn->setActive(true);
}

void RoboTransformControler::Show2() {
    // Signed on purpose: an index of -1 still covers the bike.
    if (GlobalScripts::CurrLevelIndex <= 1) Carbtn->setActive(true);
}

void RoboTransformControler::levelselection() {
    // An index outside the table is not refused: the mission runs with goal 0
    // and the scene as its files left it.
    const auto level = MissionLevel::forIndex(GlobalScripts::CurrLevelIndex);
    if (!level) return;
    totalcarhit = level->goal;
    statement->text = std::string(level->briefing);
    arrayEntry(targets, static_cast<size_t>(level->targetGroup)).setActive(true);
    arrayEntry(level->isSecondWorld ? Mode2 : Mode1, static_cast<size_t>(level->levelGroup))
        .setActive(true);
    const engine::SceneObject& spawn =
        arrayEntry(Playerpos, static_cast<size_t>(level->spawnPoint));
    current_obj->setPosition(spawn.position());
    current_obj->setRotation(spawn.rotation());
}

void RoboTransformControler::settext() {
    totalstatementtext->text = engine::cat("Shoot ", totalcarhit, " Droids");
    // Widened so that no index a scenario can write overflows the shown number.
    leveltext->text =
        engine::cat("Level ", static_cast<int64_t>(GlobalScripts::CurrLevelIndex) + 1);
    TotalCarstext->text = engine::cat(carshitcount, "/", totalcarhit);
}
