// The capsule collider's dimensions and its registration.
#include "engine/physics/CapsuleCollider.h"

namespace engine {

// Stores the value unchecked and before shapeChanged(), so shape() already returns the new radius
// when that call runs.
void CapsuleCollider::setRadius(float radius) {
    capsuleRadius = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    capsuleHeight = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    capsuleAxis = axis;
    shapeChanged();
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& b) {
    b.base<Collider>();
    // These pointers bind the private fields directly, so a write through them bypasses the
    // setters and their shapeChanged() call.
    b.field("radius", &CapsuleCollider::capsuleRadius);
    b.field("height", &CapsuleCollider::capsuleHeight);
    b.field("direction", &CapsuleCollider::capsuleAxis);
}

} // namespace engine
