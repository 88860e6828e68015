// FlashLight: a flash that fades: its object's light loses intensity every frame.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class FlashLight : public engine::Component {
  public:
    float LightMult = 2; // intensity lost a second, down to 0

    void onUpdate() override;

    static void describe(engine::TypeBuilder<FlashLight>& b);
};
