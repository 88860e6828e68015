// The box collider's size and its registration.
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(Vec3 size) {
    boxSize = size;
    shapeChanged();
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& b) {
    b.base<Collider>();
    b.field("size", &BoxCollider::boxSize);
}

} // namespace engine
