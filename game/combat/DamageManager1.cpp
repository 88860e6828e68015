// DamageManager1: hits, 100 hit points on each enablement, and its death.
#include "game/combat/DamageManager1.h"

#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/combat/detail/Hits.h"

// Takes hits like DamageManager but with one death for every tag: the object goes to the
// RocketColisionChecker on "controls" and is then switched off. Enabling it again restores HP and
// the once-flag, so it can be reused.
void DamageManager1::onFirstRun() {
    checkonetime = true;
}

void DamageManager1::onEnable() {
    HP = 100;
    checkonetime = true;
}

void DamageManager1::ApplyDamage(int32_t damage) {
    if (combat_detail::takeHit(HP, damage, HitSound, object()) && checkonetime) Dead();
}

void DamageManager1::Dead() {
    // Dead does not test this flag itself; only the path through ApplyDamage is limited to one
    // death.
    checkonetime = false;
    engine::SceneObject& self = object();
    engine::requireOnTagged<RocketColisionChecker>(world(), "controls").show_damgaecar(&self);
    self.setActive(false);
}

void DamageManager1::describe(engine::TypeBuilder<DamageManager1>& b) {
    b.field("HitSound", &DamageManager1::HitSound)
        .field("HP", &DamageManager1::HP)
        .privateField("checkonetime", &DamageManager1::checkonetime)
        .op("ApplyDamage", &DamageManager1::ApplyDamage)
        .op("Dead", &DamageManager1::Dead);
}
