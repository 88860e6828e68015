// EnemyShoot1: an enemy shooter's aim: turns its aiming part (a turret) at what it watches from 300
// units, and halts its patrol while it aims at entry 0.
#pragma once

#include "game/combat/EnemyShooter.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class EnemyShoot1 : public EnemyShooter {
  public:
    void onUpdate() override;

    static void describe(engine::TypeBuilder<EnemyShoot1>& b);
};
