// Quat: a unit quaternion rotation in the game's frame: Y up, Z forward, X right, left-handed.
//
// Euler angles are degrees (x = pitch about X, y = yaw about Y, z = roll about Z) and compose as
// q = yaw(Y) * pitch(X) * roll(Z): roll is applied first, then pitch, then yaw, all about the
// fixed axes. Vectors rotate by the usual q * v * q^-1, which in this frame means: yaw +90 turns
// forward (0,0,1) into right (1,0,0); pitch +90 turns forward into (0,-1,0), nose down; roll +90
// turns right (1,0,0) into up (0,1,0).
#pragma once

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation of `degrees` about `axis`; the axis need not be unit length but must not be zero.
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat fromEuler(Vec3 degrees);
    // A turn about one axis (most per-frame turns) takes one half-angle sine and cosine, not three,
    // inline: these are exactly the values the three-axis product gives then.
    static Quat fromEuler(float x, float y, float z) {
        if (y == 0 && z == 0) {
            const float h = degToRad(x) * 0.5f;
            return {std::sin(h), 0, 0, std::cos(h)};
        }
        if (x == 0 && z == 0) {
            const float h = degToRad(y) * 0.5f;
            return {0, std::sin(h), 0, std::cos(h)};
        }
        if (x == 0 && y == 0) {
            const float h = degToRad(z) * 0.5f;
            return {0, 0, std::sin(h), std::cos(h)};
        }
        return fromEulerAllAxes(x, y, z);
    }
    // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    // A zero forward gives identity; a forward parallel to up gives the shortest turn from Z.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    // Euler angles in degrees, each in [0, 360), such that fromEuler(toEuler()) is this rotation.
    // At pitch +-90 yaw and roll are one degree of freedom; roll is then reported as 0.
    Vec3 toEuler() const;

    // Exact component comparison; q and -q differ here but are the same rotation, see
    // approximatelyEqual.
    constexpr bool operator==(const Quat&) const = default;

  private:
    static Quat fromEulerAllAxes(float x, float y, float z);
};

// Composition: (a * b) applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v; q must be unit length.
Vec3 operator*(Quat q, Vec3 v);

constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The reverse rotation; works for non-unit quaternions too. Zero gives identity.
Quat inverse(Quat q);
// Unit-length copy; zero gives identity.
Quat normalized(Quat q);

// Spherical interpolation along the shorter path, t clamped to 0..1, result unit length.
Quat slerp(Quat a, Quat b, float t);
// Cheaper normalized linear blend along the shorter path, t clamped to 0..1.
Quat lerp(Quat a, Quat b, float t);
// Turns from towards to by at most maxDegrees (not negative), landing exactly on to.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Angle in degrees, 0..180, of the rotation that takes a to b.
float angle(Quat a, Quat b);
// Same rotation within epsDegrees; q and -q count as equal.
bool approximatelyEqual(Quat a, Quat b, float epsDegrees = 1e-3f);

} // namespace engine
