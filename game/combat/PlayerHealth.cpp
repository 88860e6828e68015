// PlayerHealth: the bar and the death effect.
#include "game/combat/PlayerHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

// Arms a one-time death effect, then polls the health each frame. onFirstRun fills currentHealth
// from maxHealth and sets explode. onUpdate draws the bar and, on the first frame with health at 0
// or less, plays the sound, spawns the effect and sets playerDead.
void PlayerHealth::onFirstRun() {
    explode = true;
    playerDead = false;
    currentHealth = maxHealth;
    if (auto* source = object().getComponent<engine::AudioSource>()) audioSource = source;
}

void PlayerHealth::onUpdate() {
    if (engine::Image* bar = healthProgress.get()) bar->setFillAmount(currentHealth / 100);
    // The bar is drawn before this return, so it keeps following the health after death. Once
    // explode is cleared, health raised and lowered to 0 again does not repeat the effect.
    if (currentHealth > 0 || !explode) return;
    const engine::Template& effect = particles.require();
    audioSource->playOnce(deathSound);
    const engine::SceneObject& self = object();
    world().spawn(effect, self.position(), self.rotation());
    explode = false;
    playerDead = true;
}

void PlayerHealth::describe(engine::TypeBuilder<PlayerHealth>& b) {
    b.field("maxHealth", &PlayerHealth::maxHealth)
        .field("currentHealth", &PlayerHealth::currentHealth)
        .field("healthProgress", &PlayerHealth::healthProgress)
        .privateField("audioSource", &PlayerHealth::audioSource)
        .field("deathSound", &PlayerHealth::deathSound)
        .field("particles", &PlayerHealth::particles)
        .privateField("explode", &PlayerHealth::explode)
        .field("playerDead", &PlayerHealth::playerDead);
}
