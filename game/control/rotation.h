// rotation: spins its object about its own x axis at a steady rate.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
template <typename T> class TypeBuilder;
}

// Scaled by frame time, so the spin stops while the game is paused.
class rotation : public engine::Component {
  public:
    int32_t speed = 50; // degrees per second

    void onUpdate() override;

    static void describe(engine::TypeBuilder<rotation>& b);
};
