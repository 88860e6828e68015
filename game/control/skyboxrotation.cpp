// skyboxrotation: the sky's turn each frame.
#include "game/control/skyboxrotation.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Skybox.h"

// Sets the angle from the clock instead of adding to it, so a sky found late gets the same angle
// as one turned from the start.
void skyboxrotation::onUpdate() {
    if (!sky || !sky->isActiveAndEnabled())
        sky = static_cast<engine::Skybox*>(
            world().findComponent(engine::typeInfoOf<engine::Skybox>()));
    // Multiplied in double and narrowed last, to keep the clock's precision.
    if (engine::Skybox* current = sky.get())
        current->setFloat("_Rotation",
                          static_cast<float>(time().clock * static_cast<double>(speed)));
}

void skyboxrotation::describe(engine::TypeBuilder<skyboxrotation>& b) {
    b.field("speed", &skyboxrotation::speed);
}
