// PlaneControler: the plane form's steps forward and up.
#include "game/mission/PlaneControler.h"

#include "engine/core/TypeBuilder.h"
#include "game/mission/detail/FlyStep.h"

// The flags belong to the class and keep their values when a scene reloads, hence the reset in the
// first run. The update leaves the movement to the common flight step, telling it by slot which
// form this is.
bool PlaneControler::plane_trans_check = false;
bool PlaneControler::plane_trans_up_check = false;

void PlaneControler::onFirstRun() {
    plane_trans_check = false;
    plane_trans_up_check = false;
}

void PlaneControler::onUpdate() {
    mission_detail::flyStep(object(), pendingSeconds, time(), mission_detail::kPlaneSlot);
}

void PlaneControler::describe(engine::TypeBuilder<PlaneControler>& b) {
    b.staticField("plane_trans_check", &PlaneControler::plane_trans_check)
        .staticField("plane_trans_up_check", &PlaneControler::plane_trans_up_check);
}
