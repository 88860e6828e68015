// Helicoptercontroler: the helicopter form's steps forward and up.
#include "game/mission/Helicoptercontroler.h"

#include "engine/core/TypeBuilder.h"
#include "game/mission/detail/FlyStep.h"

// Both flags are statics and outlive a scene load, so the first run clears what an earlier mission
// left. Each update then passes the object, pendingSeconds and the helicopter's slot to the flight
// step shared with the plane form.
bool Helicoptercontroler::heli_trans_check = false;
bool Helicoptercontroler::heli_trans_up_check = false;

void Helicoptercontroler::onFirstRun() {
    heli_trans_check = false;
    heli_trans_up_check = false;
}

void Helicoptercontroler::onUpdate() {
    mission_detail::flyStep(object(), pendingSeconds, time(), mission_detail::kHelicopterSlot);
}

void Helicoptercontroler::describe(engine::TypeBuilder<Helicoptercontroler>& b) {
    b.staticField("heli_trans_check", &Helicoptercontroler::heli_trans_check)
        .staticField("heli_trans_up_check", &Helicoptercontroler::heli_trans_up_check);
}
