// EnemyShoot2: the aim rule and the death.
#include "game/combat/EnemyShoot2.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/detail/Aim.h"

void EnemyShoot2::onUpdate() {
    combat_detail::aimAndPatrol(object(), shoot, Target, {30, true, false});
}

void EnemyShoot2::Die() {
    combat_detail::dieShooter(object(), shoot);
}

void EnemyShoot2::describe(engine::TypeBuilder<EnemyShoot2>& b) {
    b.field("Target", &EnemyShoot2::Target)
        .field("anim", &EnemyShoot2::anim)
        .field("shoot", &EnemyShoot2::shoot)
        .op("Die", &EnemyShoot2::Die);
}
