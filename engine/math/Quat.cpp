// Quat: construction from angles and directions, Euler extraction and interpolation.
#include "engine/math/Quat.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// The rotation whose matrix has the unit orthogonal columns right, up and forward.
Quat fromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    float trace = right.x + up.y + forward.z;
    // Shepperd's choice: divide by the largest diagonal term so the square root never sees a
    // value near zero.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    if (right.x > up.y && right.x > forward.z) {
        float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

// Shortest turn taking unit vector from onto unit vector to.
Quat fromToRotation(Vec3 from, Vec3 to) {
    float d = dot(from, to);
    if (d < -0.999999f) {
        // Opposite directions: any perpendicular axis makes a half turn.
        Vec3 axis = cross(Vec3::right(), from);
        if (lengthSquared(axis) < 1e-6f) axis = cross(Vec3::up(), from);
        return Quat::angleAxis(180.0f, axis);
    }
    Vec3 axis = cross(from, to);
    return normalized(Quat{axis.x, axis.y, axis.z, 1.0f + d});
}

float wrapDegrees(float degrees) {
    return repeat(degrees, 360.0f);
}

} // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 unit = normalized(axis);
    assert(lengthSquared(unit) > 0.0f && "rotation axis must not be zero");
    if (lengthSquared(unit) == 0.0f) return identity();
    float half = degToRad(degrees) * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 degrees) {
    return fromEuler(degrees.x, degrees.y, degrees.z);
}

Quat Quat::fromEulerAllAxes(float x, float y, float z) {
    // yaw(Y) * pitch(X) * roll(Z) multiplied out.
    float hx = degToRad(x) * 0.5f, hy = degToRad(y) * 0.5f, hz = degToRad(z) * 0.5f;
    float cx = std::cos(hx), sx = std::sin(hx);
    float cy = std::cos(hy), sy = std::sin(hy);
    float cz = std::cos(hz), sz = std::sin(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalized(forward);
    if (lengthSquared(f) == 0.0f) return identity();
    Vec3 r = normalized(cross(up, f));
    // Looking straight along up leaves no horizon to keep level: take the shortest turn instead
    // of an arbitrary roll, so a camera looking straight down keeps its heading sensible.
    if (lengthSquared(r) == 0.0f) return fromToRotation(Vec3::forward(), f);
    return normalized(fromBasis(r, cross(f, r), f));
}

Vec3 Quat::toEuler() const {
    // Worked in double: near pitch +-90 yaw and roll come from matrix entries of size
    // cos(pitch), and float rounding there would swing them by whole degrees.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vec3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    // atan2 rather than asin(-m12), which loses half its digits near +-90.
    double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0, roll = 0.0;
    if (cosPitch > 1e-7) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only yaw - roll (nose down) or yaw + roll (nose up) is defined, so all
        // of it goes to yaw.
        yaw = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    auto toDegrees = [](double radians) {
        return wrapDegrees(static_cast<float>(radians * (180.0 / 3.14159265358979323846)));
    };
    return {toDegrees(pitch), toDegrees(yaw), toDegrees(roll)};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = 2.0f * cross(u, v);
    return v + q.w * t + cross(u, t);
}

Quat inverse(Quat q) {
    float n = dot(q, q);
    if (n == 0.0f) return Quat::identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat normalized(Quat q) {
    float n = std::sqrt(dot(q, q));
    if (n < 1e-12f) return Quat::identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // q and -q are one rotation; flipping b keeps the turn on the short way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t, wb = t;
    // Nearly equal rotations: sin(theta) is too small to divide by, and a blend is exact enough.
    if (d < 0.9995f) {
        float theta = std::acos(d);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return normalized(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float sb = dot(a, b) < 0.0f ? -t : t;
    float sa = 1.0f - t;
    return normalized(
        {sa * a.x + sb * b.x, sa * a.y + sb * b.y, sa * a.z + sb * b.z, sa * a.w + sb * b.w});
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    assert(maxDegrees >= 0.0f);
    float total = angle(from, to);
    if (total <= maxDegrees || total == 0.0f) return to;
    return slerp(from, to, maxDegrees / total);
}

float angle(Quat a, Quat b) {
    Quat r = inverse(a) * b;
    // atan2 of the half-angle's sine and cosine stays precise for tiny angles, unlike acos(w).
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return radToDeg(2.0f * std::atan2(s, std::fabs(r.w)));
}

bool approximatelyEqual(Quat a, Quat b, float epsDegrees) {
    return angle(a, b) <= epsDegrees;
}

} // namespace engine
