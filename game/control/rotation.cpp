// rotation: the per-frame spin.
#include "game/control/rotation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

// Turns by frame time times speed: at the default 50, a 0.02 s frame gives 1 degree.
void rotation::onUpdate() {
    object().rotate({time().deltaTime * static_cast<float>(speed), 0, 0});
}

void rotation::describe(engine::TypeBuilder<rotation>& b) {
    b.field("speed", &rotation::speed);
}
