// RobotMaterial: the chosen robot's body and rig.
#include "game/control/RobotMaterial.h"

#include "game/control/detail/SkinDressing.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/store/Store.h"

void RobotMaterial::onFirstRun() {
    const int skin = engine::store().getInt("Robot");
    engine::logInfo(engine::cat("Robot = ", skin));
    if (!controldetail::isSkin(skin)) return;
    const auto entry = static_cast<size_t>(skin);
    // A scene that lists fewer rigs or bodies than skins is logged and the
    // robot still gets what is there: a body without its rig beats no robot at all.
    if (entry >= Avatar.size()) {
        engine::logError(
            engine::cat("RobotMaterial: ", object().path(), " has no Avatar entry ", skin));
    } else if (auto* animator = object().getComponent<engine::Animator>()) {
        animator->rig = Avatar[entry];
    } else {
        engine::logError(
            engine::cat("RobotMaterial: ", object().path(), " has no Animator for its rig"));
    }
    if (entry >= Robo.size()) {
        engine::logError(
            engine::cat("RobotMaterial: ", object().path(), " has no Robo entry ", skin));
        return;
    }
    Robo[entry]->setActive(true);
}

void RobotMaterial::describe(engine::TypeBuilder<RobotMaterial>& b) {
    b.field("Avatar", &RobotMaterial::Avatar).field("Robo", &RobotMaterial::Robo);
}
