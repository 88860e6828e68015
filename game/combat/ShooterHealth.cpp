// ShooterHealth: the hand's touch and the shooter's death.
#include "game/combat/ShooterHealth.h"

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/combat/EnemyShoot1.h"

// Kills the shooter when an object tagged "PlayerHand" enters the trigger while the health bar's
// fill is exactly 0. Earlier touches by the hand are only logged.
void ShooterHealth::onTriggerEnter(engine::SceneObject& other) {
    if (!other.compareTag("PlayerHand")) return;
    engine::logInfo(engine::cat("Collider:", other.tag()));
    if (engine::requireComponent<engine::Image>(HealthBar).fillAmount() != 0) return;
    engine::requireComponent<EnemyShoot1>(object()).Die();
    // Removes this component alone, so another touch during the shooter's last 5 seconds cannot
    // call Die again.
    world().destroy(*this);
}

void ShooterHealth::describe(engine::TypeBuilder<ShooterHealth>& b) {
    b.field("HealthBar", &ShooterHealth::HealthBar).field("Target", &ShooterHealth::Target);
}
