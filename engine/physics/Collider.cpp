// The collider base: joining and leaving the physics world, and the settings every shape shares.
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

// Keeps a collider's settings and passes each change on to the physics state, but only while
// link.physics is set, so a setter called on a disabled collider just stores its value.
void Collider::setCenter(Vec3 center) {
    centerOffset = center;
    shapeChanged();
}

void Collider::setTrigger(bool isTrigger) {
    trigger = isTrigger;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (link.physics) link.physics->internals().colliderChanged(*this);
}

// The record's own rigidbody comes first and its group is the fallback. A collider that is not
// registered has no record and gets null, even if its object carries a Rigidbody.
Rigidbody* Collider::attachedRigidbody() const {
    if (const detail::BodyRecord* record = link.record)
        return record->rigidbody ? record->rigidbody : record->group;
    return nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = world().findSystem<PhysicsWorld>())
        physics->internals().addCollider(*this);
}

void Collider::onDisable() {
    if (link.physics) link.physics->internals().removeCollider(*this);
}

void Collider::describe(TypeBuilder<Collider>& b) {
    b.field("center", &Collider::centerOffset);
    b.field("isTrigger", &Collider::trigger);
}

} // namespace engine
