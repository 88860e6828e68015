// Light: the scene's sun (a directional light along its object's forward, with the ambient
// light), or a point light such as a muzzle flash or a blast.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

template <typename T> class TypeBuilder;

enum class LightType {
    Directional, // "directional" in scene files: the sun
    Point,       // "point": shines from its object's place every way, out to its range
};

// The first active directional Light of the scene is the sun and lights everything; other
// directional ones are ignored. The strongest few point lights near the camera light what lies
// within their range (RenderList::kMaxPointLights).
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f; // a point light at 0 or below is out
    Color ambientColor{0.50f, 0.55f, 0.65f,
                       1.0f};  // the sun's: reaches every face, so shadowed sides stay readable
    float groundHeight = 0.0f; // the sun's: where shadow discs are laid, metres
    float range = 10.0f;       // a point light's reach in metres; its light falls to 0 there

    static void describe(TypeBuilder<Light>& type);
};

} // namespace engine
