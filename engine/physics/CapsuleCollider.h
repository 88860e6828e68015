// A capsule-shaped collider: a cylinder with a half sphere at each end.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // Metres, before the object's scale.
    float radius() const { return capsuleRadius; }
    void setRadius(float radius);
    // End to end, caps included; a height below twice the radius makes a sphere.
    float height() const { return capsuleHeight; }
    void setHeight(float height);
    // The object's own axis the capsule lies along.
    Axis direction() const { return capsuleAxis; }
    void setDirection(Axis axis);

    ColliderShape shape() const override {
        return {ColliderShape::Kind::Capsule,
                {capsuleRadius, capsuleHeight, 0},
                static_cast<int>(capsuleAxis)};
    }

    static void describe(TypeBuilder<CapsuleCollider>& b);

  private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    Axis capsuleAxis = Axis::Y;
};

} // namespace engine
