// DamageReceiver: what a projectile hurts; the combat module's receivers implement it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// The face of the damage receiver that the weapons call into: the mission module
// declares it, the combat module's DamageManager implements it.
class DamageReceiver : public engine::Component {
  public:
    virtual void ApplyDamage(int32_t damage) = 0;
};
