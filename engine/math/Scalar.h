// Scalar helpers: angles in degrees, clamping, interpolation, smooth damping.
#pragma once

#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

constexpr float degToRad(float degrees) {
    return degrees * (kPi / 180.0f);
}
constexpr float radToDeg(float radians) {
    return radians * (180.0f / kPi);
}

constexpr float clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

// t is clamped to 0..1, so the result never leaves the segment a..b.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float value);

// t wrapped into [0, length); length must be positive.
float repeat(float t, float length);
// Shortest signed turn from current to target, degrees in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates along the shorter arc; the result is a + deltaAngle(a, b) * clamp01(t), unwrapped.
float lerpAngle(float a, float b, float t);

// Steps towards target by at most maxDelta and lands exactly on it.
float moveTowards(float current, float target, float maxDelta);
// moveTowards along the shorter arc; returns target itself once within maxDelta degrees.
float moveTowardsAngle(float current, float target, float maxDelta);

// Equal within 1e-6, relative to the larger magnitude or absolute near zero.
bool approximately(float a, float b);
// -1 for negative values, +1 otherwise (zero included).
constexpr float sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Critically damped spring towards target; velocity is the caller's state between calls.
// smoothTime (seconds, about the time to reach the target) is floored at 0.0001; deltaTime 0
// returns current unchanged; maxSpeed caps the speed in units per second. Never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
// smoothDamp in degrees, heading for target along the shorter arc.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

} // namespace engine
