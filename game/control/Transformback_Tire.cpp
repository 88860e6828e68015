// Transformback_Tire: the wheel's turn each frame.
#include "game/control/Transformback_Tire.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/MotorbikeController.h"

// Reads the bike's speed anew each frame and turns the wheel in proportion, so at speed 0 it
// stands still.
void Transformback_Tire::onUpdate() {
    object().rotate({time().fixedDeltaTime * 10 * bikeScript->currentSpeed(), 0, 0});
}

void Transformback_Tire::describe(engine::TypeBuilder<Transformback_Tire>& b) {
    b.field("bikeScript", &Transformback_Tire::bikeScript);
}
