// BikeMaterial: the bike's colour set.
#include "game/control/BikeMaterial.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/store/Store.h"

// Picks one of three material sets by the stored skin number and puts it on head1, once.
void BikeMaterial::onFirstRun() {
    engine::logInfo(engine::cat("Bike = ", engine::store().getInt("bike")));
    const int skin = engine::store().getInt("Robot");
    // The list's order is the skin number, not the header's field order: 2 gives Red.
    if (const auto* set = controldetail::setForSkin({Yellow, Green, Red}, skin))
        controldetail::dress(*head1, *set, "BikeMaterial");
}

void BikeMaterial::describe(engine::TypeBuilder<BikeMaterial>& b) {
    controldetail::describeSkinFields(b);
}
