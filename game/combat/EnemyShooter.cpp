// EnemyShooter: turning at the watched entries, pausing and resuming the patrol, the death.
#include "game/combat/EnemyShooter.h"

#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/kits/PathFollower.h"
#include "engine/math/Vec3.h"

// Gives the derived shooters their aiming step and their death. aimAndPatrol measures all three
// distances first, then turns at the first entry that is active and in range, pausing the patrol
// if the rule asks for it. The resume checks come after the pause and use the same distances. Die
// needs shoot to be bound, as does a rule that turns only the aiming part.
void EnemyShooter::aimAndPatrol(const AimRule& rule) {
    engine::SceneObject& shooter = object();
    const engine::Vec3 at = shooter.position();
    engine::SceneObject* entries[3];
    float d[3];
    for (size_t i = 0; i < 3; ++i) {
        entries[i] = &engine::arrayEntry(Target, i);
        d[i] = engine::distance(at, entries[i]->position());
    }
    auto* patrol = shooter.getComponent<engine::PathFollower>();
    const float ranges[3] = {rule.firstRange, 30, 30};
    for (size_t i = 0; i < 3; ++i) {
        if (!(d[i] < ranges[i]) || !entries[i]->isActiveInScene()) continue;
        engine::SceneObject& turning = rule.turnsWholeShooter ? shooter : *shoot;
        turning.lookAt(entries[i]->position());
        if (i == 0 && rule.pausesPatrol && patrol) patrol->pause();
        break;
    }
    for (float distance : d) {
        if (distance > 30 && patrol) patrol->resume();
    }
}

void EnemyShooter::Die() {
    engine::World& w = world();
    w.destroy(*shoot);
    w.destroy(object(), 5);
}
