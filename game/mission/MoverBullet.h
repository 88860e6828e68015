// MoverBullet: a projectile flying straight along its forward, gaining speed up to its top.
#pragma once

#include <cstdint>

#include "game/mission/WeaponBase.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Moves only with a Rigidbody on its object; removes itself after Lifetime seconds.
class MoverBullet : public WeaponBase {
  public:
    int32_t Lifetime = 0; // seconds
    float Speed = 80;     // metres a second
    float SpeedMax = 80;
    float SpeedMult = 1; // gain, metres a second per second

    void onFirstRun() override;
    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<MoverBullet>& b);
};
