// EnemyShoot1: the aim rule and the death.
#include "game/combat/EnemyShoot1.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/detail/Aim.h"

void EnemyShoot1::onUpdate() {
    combat_detail::aimAndPatrol(object(), shoot, Target, {300, false, true});
}

void EnemyShoot1::Die() {
    combat_detail::dieShooter(object(), shoot);
}

void EnemyShoot1::describe(engine::TypeBuilder<EnemyShoot1>& b) {
    b.field("Target", &EnemyShoot1::Target)
        .field("anim", &EnemyShoot1::anim)
        .field("shoot", &EnemyShoot1::shoot)
        .op("Die", &EnemyShoot1::Die);
}
