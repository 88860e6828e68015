// Aim: the enemy shooters' shared frame: aim at the first watched entry in range, then the
// path follower's resume checks.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace combat_detail {

struct AimRule {
    float firstRange;       // entry 0 is aimed at within this
    bool turnsWholeShooter; // the shooter itself turns, not its aiming part
    bool pausesPatrol;      // aiming at entry 0 halts the path follower
};

// Entries 0, 1 and 2 of `watched` must be bound; the path follower on `shooter` is optional.
void aimAndPatrol(engine::SceneObject& shooter, const engine::Ref<engine::SceneObject>& aimingPart,
                  const std::vector<engine::Ref<engine::SceneObject>>& watched,
                  const AimRule& rule);

// The shooter's death: the aiming part at once, the shooter 5 seconds later.
void dieShooter(engine::SceneObject& shooter, const engine::Ref<engine::SceneObject>& aimingPart);

} // namespace combat_detail
