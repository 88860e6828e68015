// Roboflycontroler: the robot form's steps forward and up.
#include "game/mission/Roboflycontroler.h"

#include "engine/core/TypeBuilder.h"
#include "game/mission/detail/FlyStep.h"

// Drives the robot form's flight by passing each frame to the shared flyStep, with the robot's
// slot and this component's leftover seconds.
bool Roboflycontroler::car_trans_check = false;
bool Roboflycontroler::car_trans_up_check = false;

void Roboflycontroler::onFirstRun() {
    // Statics outlive the component, so flags left set earlier would otherwise carry over.
    car_trans_check = false;
    car_trans_up_check = false;
}

void Roboflycontroler::onUpdate() {
    mission_detail::flyStep(object(), pendingSeconds, time(), mission_detail::kRobotSlot);
}

void Roboflycontroler::describe(engine::TypeBuilder<Roboflycontroler>& b) {
    b.staticField("car_trans_check", &Roboflycontroler::car_trans_check)
        .staticField("car_trans_up_check", &Roboflycontroler::car_trans_up_check);
}
