// EffectLifetime: an effect that removes itself once it has played.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// On the root of a spawned effect (an explosion): the object is destroyed `seconds` of game
// time after it first runs, so nothing that spawns it has to remember to remove it.
class EffectLifetime : public engine::Component {
  public:
    float seconds = 2;

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<EffectLifetime>& b);
};
