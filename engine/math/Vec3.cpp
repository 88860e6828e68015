// Vec3's free functions that need the square root.
#include "engine/math/Vec3.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

float length(Vec3 v) {
    return std::sqrt(lengthSquared(v));
}

Vec3 normalized(Vec3 v) {
    float len = length(v);
    // Below this the direction is rounding noise, and dividing would blow it up.
    if (len < 1e-6f) return Vec3::zero();
    return v / len;
}

float distance(Vec3 a, Vec3 b) {
    return length(b - a);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    // At t = 1 rounding in a + (b - a) can leave the result slightly off b.
    return a + (b - a) * t;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 toTarget = target - current;
    float dist = length(toTarget);
    // The zero test matters when maxDelta is negative, where it prevents 0 / 0. A step of 4
    // towards a point 10 away scales the offset by 0.4.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + toTarget * (maxDelta / dist);
}

float angleBetween(Vec3 a, Vec3 b) {
    // atan2 keeps small and near-180 angles precise where acos of the dot would not.
    return radToDeg(std::atan2(length(cross(a, b)), dot(a, b)));
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    assert(deltaTime >= 0.0f);
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 originalTarget = target;
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float changeLength = length(change);
    // Shortening the whole vector keeps its direction, which clamping each axis would bend. With
    // maxSpeed 10 and smoothTime 0.5, a gap of 20 is cut to 5; an infinite maxSpeed never enters
    // the branch.
    if (changeLength > maxChange) change *= maxChange / changeLength;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // A positive dot means output lies beyond the plane through the real target, square to the
    // approach. Sideways drift alone doesn't trigger the stop, and the shortened target can't be
    // used here.
    if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec3::zero();
    }
    return output;
}

} // namespace engine
