// Carflycontroler: the car group's steps forward and up.
#include "game/mission/Carflycontroler.h"

#include "engine/core/TypeBuilder.h"
#include "game/mission/detail/FlyStep.h"

// Moves the car group by handing each update to the shared flyStep with the car's slot. The two
// flags are static, one pair for all instances.
bool Carflycontroler::car_trans_check = false;
bool Carflycontroler::car_trans_up_check = false;

void Carflycontroler::onFirstRun() {
    // Without this reset, a flag set during an earlier mission would still hold.
    car_trans_check = false;
    car_trans_up_check = false;
}

void Carflycontroler::onUpdate() {
    mission_detail::flyStep(object(), pendingSeconds, time(), mission_detail::kCarSlot);
}

void Carflycontroler::describe(engine::TypeBuilder<Carflycontroler>& b) {
    b.staticField("car_trans_check", &Carflycontroler::car_trans_check)
        .staticField("car_trans_up_check", &Carflycontroler::car_trans_up_check);
}
