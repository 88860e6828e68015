// Distance fall-off and panning.
#include "engine/audio/Spatial.h"

#include <algorithm>

#include "engine/math/Scalar.h"

namespace engine {
namespace {
// The far ear keeps this much of a hard-panned sound.
constexpr float kFarSideFloor = 0.3f;
// Stops the inverse curve from collapsing to nothing when minDistance is 0.
constexpr float kSmallestMinDistance = 0.01f;
} // namespace

float distanceGain(float distance, float minDistance, float maxDistance, Rolloff rolloff) {
    const float lo = std::max(minDistance, kSmallestMinDistance);
    if (distance <= lo) return 1.0f;
    if (distance >= maxDistance || maxDistance <= lo) return 0.0f;
    if (rolloff == Rolloff::Linear) return (maxDistance - distance) / (maxDistance - lo);
    // lo/d, shifted and rescaled so it meets 0 exactly at maxDistance rather than
    // leaving a faint sound audible all over the city.
    const float floor = lo / maxDistance;
    return clamp01((lo / distance - floor) / (1.0f - floor));
}

float panFor(const Listener& listener, Vec3 sourcePosition) {
    const Vec3 toSource = normalized(sourcePosition - listener.position);
    return clamp(dot(toSource, normalized(listener.right)), -1.0f, 1.0f);
}

StereoGains stereoGains(float pan) {
    pan = clamp(pan, -1.0f, 1.0f);
    const float far = 1.0f - (1.0f - kFarSideFloor) * std::abs(pan);
    return pan >= 0 ? StereoGains{far, 1.0f} : StereoGains{1.0f, far};
}

} // namespace engine
