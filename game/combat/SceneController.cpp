// SceneController: its one field's registration.
#include "game/combat/SceneController.h"

#include "engine/core/TypeBuilder.h"

void SceneController::describe(engine::TypeBuilder<SceneController>& b) {
    b.field("state", &SceneController::state);
}
