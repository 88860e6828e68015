// PlayerHealth: a health bar with a one-time death effect.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
class Image;
template <typename T> class TypeBuilder;
} // namespace engine

// The bar shows currentHealth / 100 whatever maxHealth is. The death sound needs an
// AudioSource on the object.
class PlayerHealth : public engine::Component {
  public:
    float maxHealth = 0;
    float currentHealth = 0;
    engine::Ref<engine::Image> healthProgress; // may be unbound
    engine::Asset<engine::AudioClip> deathSound;
    engine::TemplateRef particles; // the death effect
    bool playerDead = false;

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<PlayerHealth>& b);

  private:
    engine::Ref<engine::AudioSource> audioSource;
    bool explode = false;
};
