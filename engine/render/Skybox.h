// Skybox: the scene's sky (a gradient dome with a sun and a band of clouds) and its distance fog.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

template <typename T> class TypeBuilder;

// The first active Skybox of the scene is its sky; the fog fades distant things into the horizon
// colour.
class Skybox : public Component {
  public:
    // The sky's turn about the vertical axis, degrees: the clouds and the sun go round with it.
    // Registered as "_Rotation", the property name the game's sky rotation sets.
    float rotationDegrees = 0.0f;
    Color zenithColor{0.30f, 0.55f, 0.92f, 1.0f};
    Color horizonColor{0.78f, 0.88f, 0.98f, 1.0f};
    Color groundColor{0.62f, 0.66f, 0.70f, 1.0f}; // below the horizon, where no ground is drawn
    Color sunColor{1.0f, 0.96f, 0.82f, 1.0f};
    Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    float cloudCover = 0.5f; // 0 clear .. 1 overcast
    float fogStart = 60.0f;  // metres from the camera
    float fogEnd = 400.0f;

    // Sets or reads a float property by its registered name ("_Rotation", "fogEnd", ...), as the
    // game's sky rotation does. False (and 0 read) when there is no such float.
    bool setFloat(std::string_view property, float value);
    float getFloat(std::string_view property) const;

    static void describe(TypeBuilder<Skybox>& type);
};

} // namespace engine
