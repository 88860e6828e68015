// SnakeMaterial: the snake's colour set.
#include "game/control/SnakeMaterial.h"

#include "engine/core/TypeBuilder.h"
#include "engine/store/Store.h"

// Runs once: setForSkin picks the colour set for the stored "Robot" number and dress puts it on
// head1; when it returns null, head1 keeps its materials.
void SnakeMaterial::onFirstRun() {
    const int skin = engine::store().getInt("Robot");
    if (const auto* set = controldetail::setForSkin({Yellow, Green, Red}, skin))
        controldetail::dress(*head1, *set, "SnakeMaterial");
}

void SnakeMaterial::describe(engine::TypeBuilder<SnakeMaterial>& b) {
    controldetail::describeSkinFields(b);
}
