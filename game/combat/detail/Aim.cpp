// Aim: turning at the watched entries, pausing and resuming the patrol, the shooter's death.
#include "game/combat/detail/Aim.h"

#include "engine/core/Require.h"
#include "engine/core/World.h"
#include "engine/kits/PathFollower.h"
#include "engine/math/Vec3.h"

namespace combat_detail {

// Offers the aiming step and the shooter's death as free functions that keep no state: the
// shooter, its aiming part and the watched entries are passed in. Distances are measured once,
// before any turning, and serve both the aiming loop and the resume checks.
void aimAndPatrol(engine::SceneObject& shooter, const engine::Ref<engine::SceneObject>& aimingPart,
                  const std::vector<engine::Ref<engine::SceneObject>>& watched,
                  const AimRule& rule) {
    const engine::Vec3 at = shooter.position();
    engine::SceneObject* entries[3];
    float d[3];
    for (size_t i = 0; i < 3; ++i) {
        entries[i] = &engine::arrayEntry(watched, i);
        d[i] = engine::distance(at, entries[i]->position());
    }
    auto* patrol = shooter.getComponent<engine::PathFollower>();
    const float ranges[3] = {rule.firstRange, 30, 30};
    for (size_t i = 0; i < 3; ++i) {
        if (!(d[i] < ranges[i]) || !entries[i]->isActiveInScene()) continue;
        engine::SceneObject& turning = rule.turnsWholeShooter ? shooter : *aimingPart;
        turning.lookAt(entries[i]->position());
        if (i == 0 && rule.pausesPatrol && patrol) patrol->pause();
        // Order decides, not nearness: with firstRange 30 and active entries at 50, 20 and 10
        // units, entry 1 is chosen although entry 2 is closer.
        break;
    }
    for (float distance : d) {
        if (distance > 30 && patrol) patrol->resume();
    }
}

// Dereferences aimingPart, so it must still be bound.
void dieShooter(engine::SceneObject& shooter, const engine::Ref<engine::SceneObject>& aimingPart) {
    engine::World& world = shooter.world();
    world.destroy(*aimingPart);
    world.destroy(shooter, 5);
}

} // namespace combat_detail
