// EnemyShooter: what both enemy shooters' aiming components share: the watched objects, the
// aiming part, the aim rule and the death.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

// Target holds at least three bound entries; the patrol is the PathFollower on the same object.
// Distances of exactly 30 neither aim (entries 1 and 2) nor resume.
class EnemyShooter : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Target;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject>
        shoot; // the aiming part; removed at once when the shooter dies

    // The aiming part at once, the shooter 5 seconds later.
    void Die();

  protected:
    struct AimRule {
        float firstRange;       // entry 0 is aimed at within this
        bool turnsWholeShooter; // the shooter itself turns, not its aiming part
        bool pausesPatrol;      // aiming at entry 0 halts the path follower
    };
    // The first entry in range and active is aimed at; then each entry farther than 30
    // resumes the patrol.
    void aimAndPatrol(const AimRule& rule);

    template <typename T> static void describeShooter(engine::TypeBuilder<T>& b) {
        b.field("Target", &EnemyShooter::Target)
            .field("anim", &EnemyShooter::anim)
            .field("shoot", &EnemyShooter::shoot)
            .op("Die", &EnemyShooter::Die);
    }
};
