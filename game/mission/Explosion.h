// Explosion: a blast's sound and its push on the bodies around it, when it first runs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class Explosion : public engine::Component {
  public:
    int32_t Force = 0;
    int32_t Radius = 0;                                   // metres
    std::vector<engine::Asset<engine::AudioClip>> Sounds; // one is played at random

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<Explosion>& b);
};
