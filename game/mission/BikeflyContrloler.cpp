// BikeflyContrloler: the bike form's steps forward and up.
#include "game/mission/BikeflyContrloler.h"

#include "engine/core/TypeBuilder.h"
#include "game/mission/detail/FlyStep.h"

// Moves the bike form by handing each update to the shared flyStep with the bike's slot. The two
// flags are static, so all instances share them and they outlast any one object.
bool BikeflyContrloler::bike_trans_check = false;
bool BikeflyContrloler::bike_trans_up_check = false;

void BikeflyContrloler::onFirstRun() {
    // Clears values left over from an earlier instance.
    bike_trans_check = false;
    bike_trans_up_check = false;
}

void BikeflyContrloler::onUpdate() {
    mission_detail::flyStep(object(), pendingSeconds, time(), mission_detail::kBikeSlot);
}

void BikeflyContrloler::describe(engine::TypeBuilder<BikeflyContrloler>& b) {
    b.staticField("bike_trans_check", &BikeflyContrloler::bike_trans_check)
        .staticField("bike_trans_up_check", &BikeflyContrloler::bike_trans_up_check);
}
