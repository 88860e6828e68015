// CarHandling: one vehicle's weight, power, grip and size, given to the car it is a model of.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

class SceneObject;
template <typename T> class TypeBuilder;

// On a model group under a CarController's object (one object that shows one of several
// vehicles): each time the model is enabled it writes its values into the controller, the
// parent's Rigidbody and BoxCollider, so the shown vehicle drives as it looks and is hit where
// it stands. Values that are not finite and positive leave the parent's own setting as it is.
class CarHandling : public Component {
  public:
    float mass = 0;         // kilograms
    float maxSpeed = 0;     // m/s
    float acceleration = 0; // m/s^2 with the gas fully down
    float grip = 0;         // per second
    Vec3 wheelSpan;         // metres from the origin to the wheels, across and along
    Vec3 chassisSize;       // the box of the body, whose bottom clears a kerb
    Vec3 chassisCenter;
    // A second box, for what rises above the chassis over part of its length (the truck's cargo,
    // taller than its cab), written into the parent's second BoxCollider; unset, that box is off.
    Vec3 upperSize;
    Vec3 upperCenter;
    // What the vehicle fires from, moved to muzzlePosition (in its own parent's space) so that a
    // shot starts ahead of the shown model's front, not inside its boxes; may be unset.
    Ref<SceneObject> muzzle;
    Vec3 muzzlePosition;

    void onEnable() override;

    static void describe(TypeBuilder<CarHandling>& b);
};

} // namespace engine
