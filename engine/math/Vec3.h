// Vec3: a 3D vector (positions, directions, Euler angles) and its free functions.
#pragma once

#include <limits>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    // Exact comparison; use a tolerance in game logic.
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vec3 operator*(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr Vec3 operator/(Vec3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Ordinary cross product; in our left-handed frame cross(up, forward) is right.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float lengthSquared(Vec3 v) {
    return dot(v, v);
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float length(Vec3 v);
// Unit vector along v; vectors shorter than 1e-6 give zero.
Vec3 normalized(Vec3 v);
float distance(Vec3 a, Vec3 b);
// t is clamped to 0..1.
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
// Moves in a straight line by at most maxDelta units and lands exactly on target.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
float angleBetween(Vec3 a, Vec3 b);
// The scalar smoothDamp on a vector: the speed limit applies to the vector's length.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

} // namespace engine
