// Camera: the view the scene is drawn from; the object tagged "MainCamera" is the one drawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

template <typename T> class TypeBuilder;

// Looks along its object's forward (+Z) with the object's up as up.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;                        // vertical, degrees
    float nearClip = 0.3f;                            // metres
    float farClip = 1000.0f;                          // metres
    Color backgroundColor{0.55f, 0.75f, 0.95f, 1.0f}; // behind everything when the scene has no sky

    static void describe(TypeBuilder<Camera>& type);
};

} // namespace engine
