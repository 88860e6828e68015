// The sphere collider's radius and its registration.
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    sphereRadius = radius;
    shapeChanged();
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& b) {
    b.base<Collider>();
    b.field("radius", &SphereCollider::sphereRadius);
}

} // namespace engine
