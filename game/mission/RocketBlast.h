// RocketBlast: the player's rocket explodes where it hits, and is gone after its lifetime.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
struct Contact;
template <typename T> class TypeBuilder;
} // namespace engine

// On the rocket's root, beside its Rigidbody and collider. The first contact with anything
// leaves a copy of `explosion` at the contact point (removed `explosionTime` seconds later) and
// removes the rocket; a rocket that hits nothing is removed `lifetime` seconds after it was
// fired. What the hit does to an enemy is not the rocket's business here.
class RocketBlast : public engine::Component {
  public:
    engine::TemplateRef explosion; // unbound: the rocket just disappears where it hits
    float lifetime = 4;            // seconds of flight
    float explosionTime = 2;       // seconds the explosion stays

    void onCreate() override;
    void onCollisionEnter(const engine::Contact& contact) override;

    static void describe(engine::TypeBuilder<RocketBlast>& b);

  private:
    bool exploded = false; // several contacts in one step explode once
};
