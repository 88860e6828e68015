// Damage: a projectile's hit: direct damage on contact or a blast, by contact or by fuse.
#pragma once

#include "game/mission/DamageBase.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Hurts through the DamageReceiver of what it hits (and, when explosive, of every
// object in its radius). A projectile whose Owner is unset or has no collider never
// starts its fuse, so without HitedActive it detonates in its first frame.
class Damage : public DamageBase {
  public:
    bool Explosive = false;
    float ExplosionRadius = 20;
    float ExplosionForce = 1000;
    bool HitedActive = true; // detonate on contact; otherwise after TimeActive seconds
    float TimeActive = 0;

    // Detonates now; a projectile detonates once, however many hits reach it in a frame.
    void Active();

    void onFirstRun() override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Contact& contact) override;

    static void describe(engine::TypeBuilder<Damage>& b);

  private:
    void blast();

    float timetemp = 0;
};
