// The base of every collider: a shape on a scene object that bodies bump into or pass through.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

class Rigidbody;

// A collider's shape in its object's own frame, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size = Vec3::one(); // box: full size; sphere: x is the radius; capsule: x radius, y height
    int axis = 1;            // capsule: 0 = X, 1 = Y, 2 = Z
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A collider under an object with a Rigidbody (its own or an ancestor's) moves with that
// body; one without is static, and is carried along when code moves its object. A trigger
// takes no part in collisions and reports what enters it. Disabling the component takes the
// collider out of the world.
class Collider : public Component {
  public:
    Vec3 center() const { return centerOffset; }
    // In the object's own frame, scaled with it.
    void setCenter(Vec3 center);
    bool isTrigger() const { return trigger; }
    void setTrigger(bool isTrigger);

    // The body this collider moves with; missing for a static collider.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Collider>& b);

    PhysicsLink link;

  protected:
    // Called by the shape setters of the derived types.
    void shapeChanged();

  private:
    Vec3 centerOffset;
    bool trigger = false;
};

} // namespace engine
