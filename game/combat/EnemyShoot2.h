// EnemyShoot2: an enemy shooter's aim: turns the whole shooter at what it watches and never halts
// its patrol.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Target holds at least three bound entries; the patrol is the PathFollower on the same object.
class EnemyShoot2 : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Target;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject>
        shoot; // the aiming part; removed at once when the shooter dies

    // The aiming part at once, the shooter 5 seconds later.
    void Die();

    void onUpdate() override;

    static void describe(engine::TypeBuilder<EnemyShoot2>& b);
};
