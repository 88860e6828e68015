// Scalar helpers: wrapping, angle arithmetic and the smooth-damp spring.
#include "engine/math/Scalar.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
    assert(length > 0.0f);
    float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length; on a circle that is 0.
    if (wrapped >= length || wrapped < 0.0f) return 0.0f;
    return wrapped;
}

float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    return current + sign(delta) * maxDelta;
}

bool approximately(float a, float b) {
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    return std::fabs(b - a) <= tolerance;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    assert(deltaTime >= 0.0f);
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cubic fit of exp(-x): close enough for a spring and stable at any time step.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A large step can carry the spring past the target; it stops dead there instead of ringing.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime,
                      deltaTime, maxSpeed);
}

} // namespace engine
