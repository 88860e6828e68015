// BikeCamera: a chase camera behind the bike, for the main camera while the bike is driven.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename T> class TypeBuilder;

// Each frame, after the movers, the camera eases toward a point `distance`
// behind and `height` above its target (behind along the target's heading, so
// a lean or a jump does not swing it) and looks at the target. The game
// switches the component on and off with the bike; scaled time, so it rests
// while the game is paused.
class BikeCamera : public Component {
  public:
    Ref<SceneObject> target;   // unset: the camera stays where it is
    float distance = 6;        // metres
    float height = 2.5f;       // metres
    float lookHeight = 1;      // metres above the target's origin that it looks at
    float followSharpness = 6; // per second; 0 or less follows rigidly

    void onLateUpdate() override;
    static void describe(TypeBuilder<BikeCamera>& b);
};

} // namespace engine
