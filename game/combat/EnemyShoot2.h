// EnemyShoot2: an enemy shooter's aim: turns the whole shooter at what it watches within 30 units
// and never halts its patrol.
#pragma once

#include "game/combat/EnemyShooter.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class EnemyShoot2 : public EnemyShooter {
  public:
    void onUpdate() override;

    static void describe(engine::TypeBuilder<EnemyShoot2>& b);
};
