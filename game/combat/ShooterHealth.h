// ShooterHealth: kills an EnemyShoot1 shooter when the player's hand touches it with its
// health bar empty.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// On the shooter's object, beside its trigger collider; acts at most once, then removes itself.
class ShooterHealth : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> HealthBar; // its Image's fill amount is the shooter's health
    std::vector<engine::Ref<engine::SceneObject>> Target;

    void onTriggerEnter(engine::SceneObject& other) override;

    static void describe(engine::TypeBuilder<ShooterHealth>& b);
};
