// MoverBullet: a projectile flying straight along its forward, gaining speed up to its top.
#pragma once

#include <cstdint>

#include "game/mission/WeaponBase.h"

namespace engine {
class PhysicsWorld;
template <typename T> class TypeBuilder;
} // namespace engine

// With a Rigidbody on its object the simulation carries it; without one it sweeps its path
// each physics step as a sphere of Radius, meeting what lies on it as a body would. Removes
// itself after Lifetime seconds.
class MoverBullet : public WeaponBase {
  public:
    int32_t Lifetime = 0; // seconds
    float Speed = 80;     // metres a second
    float SpeedMax = 80;
    float SpeedMult = 1; // gain, metres a second per second
    float Radius = 0;    // metres, of the sphere swept without a Rigidbody (0: a ray)

    void onFirstRun() override;
    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<MoverBullet>& b);

  private:
    engine::PhysicsWorld* physics = nullptr; // looked up once: rounds sweep every step
};
