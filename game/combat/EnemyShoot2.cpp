// EnemyShoot2: its aim rule.
#include "game/combat/EnemyShoot2.h"

#include "engine/anim/Animator.h"

// Runs the shared aim step each frame, with 30 units for each entry.
void EnemyShoot2::onUpdate() {
    aimAndPatrol({30, true, false});
}

void EnemyShoot2::describe(engine::TypeBuilder<EnemyShoot2>& b) {
    describeShooter(b);
}
