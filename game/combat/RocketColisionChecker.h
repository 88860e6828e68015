// RocketColisionChecker: the destruction of enemies (counted in the mission's goal) and of
// traffic cars (not counted), and the rocket's rule for traffic cars it hits.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Quat.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// On "controls" for the destruction; on a rocket template for the collision rule.
// The explosion and the four debris templates must be bound.
class RocketColisionChecker : public engine::Component {
  public:
    engine::TemplateRef bulletCarExplosion; // removes itself when its effect has played
    engine::TemplateRef dummyCar;           // debris of "Enemy" and "TrafficCar"
    engine::TemplateRef dummydroid;         // of "tank"
    engine::TemplateRef robotDummy;         // of "tank1", "tank3" and "Enemy1"
    engine::TemplateRef tankDummy;          // of "tank2"
    engine::TemplateRef mechroboDummy;
    engine::TemplateRef animaldummy;
    engine::TemplateRef bulletImpactFX;

    // A tag outside the table leaves `target` untouched.
    void show_damgaecar(engine::SceneObject* target);

    void onCollisionEnter(const engine::Contact& contact) override;

    static void describe(engine::TypeBuilder<RocketColisionChecker>& b);

  private:
    void explodeAt(const engine::SceneObject& target);
    // The debris copy's pieces fly apart on their own and are gone 3 seconds later.
    void breakApart(const engine::TemplateRef& debris, engine::Vec3 position,
                    engine::Quat rotation);
};
