// Light: the scene's sun, a directional light along its object's forward, and the ambient light.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

template <typename T> class TypeBuilder;

// The first active Light of the scene lights everything; others are ignored.
class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.50f, 0.55f, 0.65f,
                       1.0f};  // reaches every face, so shadowed sides stay readable
    float groundHeight = 0.0f; // where shadow discs are laid, metres

    static void describe(TypeBuilder<Light>& type);
};

} // namespace engine
