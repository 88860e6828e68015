// DamageManager: hits, hit points by tag on each enablement, and the two deaths.
#include "game/combat/DamageManager.h"

#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/combat/detail/Hits.h"
#include "game/mission/GameDialogs.h"

// Takes hits through combat_detail::takeHit and starts the death that fits the object's tag.
// Enabling sets the hit points and arms checkonetime, which ApplyDamage tests before it calls
// Dead.
void DamageManager::onFirstRun() {
    checkonetime = true;
}

void DamageManager::onEnable() {
    const engine::SceneObject& self = object();
    // An object with none of these tags keeps the HP it has, so enabling it again does not refill
    // it.
    if (self.compareTag("Player"))
        HP = 3000;
    else if (self.compareTag("tank") || self.compareTag("Enemy"))
        HP = 100;
    checkonetime = true;
}

void DamageManager::ApplyDamage(int32_t damage) {
    // takeHit comes first in the condition, so it still runs for hits after checkonetime is
    // cleared.
    if (combat_detail::takeHit(HP, damage, HitSound, object()) && checkonetime) Dead();
}

void DamageManager::Dead() {
    engine::SceneObject& self = object();
    if (self.compareTag("Player")) {
        // The once-flag stays set here: a further hit before the removal fails again.
        world().destroy(self, 1.5f);
        engine::requireOnTagged<GameDialogs>(world(), "MainCamera").Dia_Failed();
        return;
    }
    // Cleared before the call below, so a hit that arrives during it cannot start a second death.
    checkonetime = false;
    engine::requireOnTagged<RocketColisionChecker>(world(), "controls").show_damgaecar(&self);
}

void DamageManager::describe(engine::TypeBuilder<DamageManager>& b) {
    b.base<DamageReceiver>()
        .field("HitSound", &DamageManager::HitSound)
        .field("HP", &DamageManager::HP)
        .privateField("checkonetime", &DamageManager::checkonetime)
        .op("ApplyDamage", &DamageManager::ApplyDamage)
        .op("Dead", &DamageManager::Dead);
}
