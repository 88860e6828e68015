// MoverMissile: a projectile that homes on its target, may seek a new one, and detonates
// half a second before its lifetime ends.
#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "game/mission/WeaponBase.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class MoverMissile : public WeaponBase {
  public:
    float Damping = 3; // turn rate towards the target
    float Speed = 80;
    float SpeedMax = 80;
    float SpeedMult = 1;
    engine::Vec3 Noise{20, 20, 20};   // random velocity added each physics step, per axis
    float TargetLockDirection = 0.5f; // least cosine between forward and the target
    int32_t DistanceLock = 70;
    int32_t DurationLock = 40; // frames before a seeker searches
    bool Seeker = false;
    float LifeTime = 5; // seconds

    void onFirstRun() override;
    void onPhysicsStep() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<MoverMissile>& b);

  private:
    void seek();

    bool locked = false;
    int32_t timetorock = 0;
    float timeCount = 0;
};
