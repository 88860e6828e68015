// EnemyShoot1: its aim rule.
#include "game/combat/EnemyShoot1.h"

#include "engine/anim/Animator.h"

// Runs the shared aim step each frame, with 300 units for entry 0.
void EnemyShoot1::onUpdate() {
    aimAndPatrol({300, false, true});
}

void EnemyShoot1::describe(engine::TypeBuilder<EnemyShoot1>& b) {
    describeShooter(b);
}
