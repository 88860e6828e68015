// A sphere-shaped collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    // Metres, before the object's scale (the largest of its three axes applies).
    float radius() const { return sphereRadius; }
    void setRadius(float radius);

    ColliderShape shape() const override {
        return {ColliderShape::Kind::Sphere, {sphereRadius, 0, 0}, 1};
    }

    static void describe(TypeBuilder<SphereCollider>& b);

  private:
    float sphereRadius = 0.5f;
};

} // namespace engine
