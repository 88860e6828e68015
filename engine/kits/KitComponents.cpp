// Registering the kits' components under their scene-file names.
#include "engine/kits/KitComponents.h"

#include "engine/core/TypeBuilder.h"
#include "engine/kits/BikeCamera.h"
#include "engine/kits/CarController.h"
#include "engine/kits/CarHandling.h"
#include "engine/kits/ControlSurface.h"
#include "engine/kits/Droid.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/MinimapController.h"
#include "engine/kits/MotorbikeController.h"
#include "engine/kits/PathFollower.h"
#include "engine/kits/RootMotion.h"
#include "engine/kits/Rotor.h"
#include "engine/kits/Tween.h"
#include "engine/kits/WheelSpin.h"

namespace engine {

// Gives the component registry one entry per kit component, pairing a name with the type's static
// describe function. Each describe receives a TypeBuilder and lists the fields and operations that
// can be reached by name. The strings are the names scene files use, so changing one cuts off the
// scenes that hold the old name, even if the class itself is unchanged.
void registerKitComponents() {
    registry().add<Joystick>("Joystick", &Joystick::describe);
    registry().add<Tween>("Tween", &Tween::describe);
    registry().add<PathFollower>("PathFollower", &PathFollower::describe);
    registry().add<CarController>("CarController", &CarController::describe);
    // After CarController: it inherits that registration's fields and operations.
    registry().add<MotorbikeController>("MotorbikeController", &MotorbikeController::describe);
    // None of the describe functions shown for the remaining types names a base, unlike
    // MotorbikeController's.
    registry().add<CarHandling>("CarHandling", &CarHandling::describe);
    registry().add<BikeCamera>("BikeCamera", &BikeCamera::describe);
    registry().add<MinimapController>("MinimapController", &MinimapController::describe);
    registry().add<Droid>("Droid", &Droid::describe);
    registry().add<RootMotion>("RootMotion", &RootMotion::describe);
    registry().add<WheelSpin>("WheelSpin", &WheelSpin::describe);
    registry().add<ControlSurface>("ControlSurface", &ControlSurface::describe);
    registry().add<Rotor>("Rotor", &Rotor::describe);
}

} // namespace engine
