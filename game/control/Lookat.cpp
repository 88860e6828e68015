// Lookat: the turn towards the player each frame.
#include "game/control/Lookat.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

void Lookat::onUpdate() {
    object().lookAt(player->position());
}

void Lookat::describe(engine::TypeBuilder<Lookat>& b) {
    b.field("player", &Lookat::player);
}
