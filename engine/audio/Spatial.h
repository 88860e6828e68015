// Positional sound: loudness falling off with distance from the listener, and left/right panning.
#pragma once

#include "engine/math/Vec3.h"

namespace engine {

enum class Rolloff {
    Inverse, // loud near the source and a long quiet tail, like sound in the open
    Linear,  // an even fade, easier to tune for game play
};

// Where sound is heard from: the main camera's position and right vector.
struct Listener {
    Vec3 position;
    Vec3 right = Vec3::right();
};

// 1 up to minDistance, 0 from maxDistance on, falling steadily in between.
float distanceGain(float distance, float minDistance, float maxDistance, Rolloff rolloff);

// -1 fully left .. 1 fully right: the side of the listener the source is on.
float panFor(const Listener& listener, Vec3 sourcePosition);

struct StereoGains {
    float left = 1;
    float right = 1;
};
// A centred sound plays at full level on both sides; a panned one dims the far
// side without silencing it, as a head would.
StereoGains stereoGains(float pan);

} // namespace engine
