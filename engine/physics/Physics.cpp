// Registering the physics module's component types.
#include "engine/physics/Physics.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Pairs each component's registry name with the static describe function that fills its
// TypeBuilder; a new physics component needs its own line here before it can be looked up by that
// name.
void registerPhysicsComponents() {
    registry().add<Rigidbody>("Rigidbody", &Rigidbody::describe);
    registry().add<Collider>("Collider", &Collider::describe);
    registry().add<BoxCollider>("BoxCollider", &BoxCollider::describe);
    registry().add<SphereCollider>("SphereCollider", &SphereCollider::describe);
    registry().add<CapsuleCollider>("CapsuleCollider", &CapsuleCollider::describe);
    registry().add<CharacterController>("CharacterController", &CharacterController::describe);
}

} // namespace engine
