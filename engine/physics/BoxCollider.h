// A box-shaped collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    // Full size in metres along the object's own axes, before its scale.
    Vec3 size() const { return boxSize; }
    void setSize(Vec3 size);

    ColliderShape shape() const override { return {ColliderShape::Kind::Box, boxSize, 1}; }

    static void describe(TypeBuilder<BoxCollider>& b);

  private:
    Vec3 boxSize = Vec3::one();
};

} // namespace engine
