// CarCrash: what a car-group form or the bike shows, sounds and feels when it hits something hard.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// On a form driven by a CarController. When the form meets a collider at `crashSpeed` metres a
// second or more along the contact's normal (measured by the velocity the controller gave it
// before the simulation stopped it), `sparks` is spawned at the contact facing out of what was
// hit, `thud` plays there louder the harder the hit, and the follow camera shakes, hardest at
// `fullSpeed`. Contacts along a wall (a scrape), the ground under the wheels and bodies
// lighter than a tenth of the form (a spent shell, debris) do not count.
class CarCrash : public engine::Component {
  public:
    engine::TemplateRef sparks;            // may be unset: no sparks
    engine::Asset<engine::AudioClip> thud; // may be unset: silent
    float crashSpeed = 6;                  // m/s
    float fullSpeed = 20;                  // m/s

    void onCollisionEnter(const engine::Contact& contact) override;

    static void describe(engine::TypeBuilder<CarCrash>& b);

  private:
    int crashCount = 0;
    float lastImpactSpeed = 0; // m/s along the normal, of the last crash
};
