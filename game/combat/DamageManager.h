// DamageManager: the damage receiver of every damageable object, the player's form included.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "game/mission/DamageReceiver.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// An enemy out of hit points goes to show_damgaecar of the RocketColisionChecker on
// "controls"; the player's form ("Player") fails the mission through GameDialogs on
// "MainCamera" and is removed 1.5 seconds later.
class DamageManager : public DamageReceiver {
  public:
    std::vector<engine::Asset<engine::AudioClip>> HitSound; // one plays at random on each hit
    int32_t HP = 100;

    void ApplyDamage(int32_t damage) override;
    void Dead();

    void onFirstRun() override;
    void onEnable() override;

    static void describe(engine::TypeBuilder<DamageManager>& b);

  private:
    bool checkonetime = false;
};
