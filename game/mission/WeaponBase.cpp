// WeaponBase: the shared fields' registration.
#include "game/mission/WeaponBase.h"

#include "engine/core/TypeBuilder.h"

// Registers the shared weapon fields under their string names; WeaponLauncher::describe names this
// class as its base instead of listing these six fields again.
void WeaponBase::describe(engine::TypeBuilder<WeaponBase>& b) {
    b.field("Owner", &WeaponBase::Owner)
        .field("Target", &WeaponBase::Target)
        .field("TargetTag", &WeaponBase::TargetTag)
        .field("RigidbodyProjectile", &WeaponBase::RigidbodyProjectile)
        .field("TorqueSpeedAxis", &WeaponBase::TorqueSpeedAxis)
        .field("TorqueObject", &WeaponBase::TorqueObject);
}
