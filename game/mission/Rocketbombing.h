// Rocketbombing: the rocket launcher on the "rocketnozzle" child of each form.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// No cooldown and no ammunition: every call fires one rocket.
class Rocketbombing : public engine::Component {
  public:
    engine::TemplateRef bullet;                   // the rocket; its root carries a Rigidbody
    engine::Ref<engine::SceneObject> muzzlePoint; // where the rocket starts, and which way it flies
    float speed = 0;                              // launch speed, world units a second
    engine::Asset<engine::AudioClip> rocketsound;
    engine::Ref<engine::AudioSource> player;

    void onfirerocket();

    static void describe(engine::TypeBuilder<Rocketbombing>& b);
};
