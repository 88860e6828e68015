// Mat4: a column-major 4x4 matrix for the renderer, element (row, col) at m[col * 4 + row].
//
// Matrices act on column vectors (p' = M * p), so a * b applies b first. Views are left-handed
// like the scene: the camera looks along its own +Z with +Y up and +X right, and perspective()
// maps that into OpenGL clip space (depth -1 at near, +1 at far).
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float at(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& at(int row, int col) { return m[col * 4 + row]; }

    static constexpr Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 offset);
    static Mat4 fromQuat(Quat rotation);
    static Mat4 scale(Vec3 factors);
    // Scales first, then rotates, then translates: the object-to-world matrix of a transform.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // aspect is width / height; near and far are positive distances along the view's +Z.
    static Mat4 perspective(float fovYDegrees, float aspect, float near, float far);
    // World-to-view matrix of a camera at eyePosition turned by eyeRotation (unit scale).
    static Mat4 view(Vec3 eyePosition, Quat eyeRotation);
};

Mat4 operator*(const Mat4& a, const Mat4& b);
// Transforms a point (w = 1), dividing by the resulting w when it is not zero, so a projection
// matrix gives normalized device coordinates directly.
Vec3 operator*(const Mat4& a, Vec3 point);
// General inverse; a singular matrix gives identity.
Mat4 inverse(const Mat4& a);

} // namespace engine
