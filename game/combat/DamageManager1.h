// DamageManager1: a simpler damage receiver for enemies only, reached through scene bindings.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Every enablement starts at 100 hit points whatever the tag; its death deactivates its
// object after handing it to show_damgaecar.
class DamageManager1 : public engine::Component {
  public:
    std::vector<engine::Asset<engine::AudioClip>> HitSound;
    int32_t HP = 100;

    void ApplyDamage(int32_t damage);
    void Dead();

    void onFirstRun() override;
    void onEnable() override;

    static void describe(engine::TypeBuilder<DamageManager1>& b);

  private:
    bool checkonetime = false;
};
