// Vec2: a 2D vector for screen positions, UI rectangles and joystick axes.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 v) {
    return {-v.x, -v.y};
}
constexpr Vec2 operator*(Vec2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr Vec2 operator/(Vec2 v, float s) {
    return {v.x / s, v.y / s};
}

// A joystick clamps its knob to a radius, so it needs the length.
inline float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace engine
