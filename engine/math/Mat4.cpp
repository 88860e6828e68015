// Mat4: the transform, projection and view matrices the renderer feeds to the GPU.
#include "engine/math/Mat4.h"

#include <cassert>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

// Builds the matrices that take a point from object space through world and view space to clip
// space, and supplies the product, point transform and inverse that combine them. The builders
// start from the default identity or from a rotation and write the entries that differ, so the
// bottom row stays 0 0 0 1 except in perspective. For a column vector the chain reads perspective
// * view * trs, with trs applied first.
Mat4 Mat4::translation(Vec3 offset) {
    Mat4 r;
    r.at(0, 3) = offset.x;
    r.at(1, 3) = offset.y;
    r.at(2, 3) = offset.z;
    return r;
}

// Needs a unit quaternion, since nothing here divides by its length. A quarter turn about Y has y
// = w = 0.7071, so yy and wy are 0.5; entry (0, 2) becomes 1 and (2, 2) becomes 0, which turns +Z
// onto +X.
Mat4 Mat4::fromQuat(Quat q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.at(0, 0) = 1.0f - 2.0f * (yy + zz);
    r.at(0, 1) = 2.0f * (xy - wz);
    r.at(0, 2) = 2.0f * (xz + wy);
    r.at(1, 0) = 2.0f * (xy + wz);
    r.at(1, 1) = 1.0f - 2.0f * (xx + zz);
    r.at(1, 2) = 2.0f * (yz - wx);
    r.at(2, 0) = 2.0f * (xz - wy);
    r.at(2, 1) = 2.0f * (yz + wx);
    r.at(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Mat4 Mat4::scale(Vec3 factors) {
    Mat4 r;
    r.at(0, 0) = factors.x;
    r.at(1, 1) = factors.y;
    r.at(2, 2) = factors.z;
    return r;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = fromQuat(rotation);
    float factors[3] = {scale.x, scale.y, scale.z};
    // Multiplying whole columns gives the same result as rotation * scale, so the scale acts along
    // the object's own axes, without a full matrix product.
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            r.at(row, col) *= factors[col];
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float near, float far) {
    // Asserts vanish when NDEBUG is defined, so callers must keep these ranges themselves; near
    // equal to far would divide by zero below.
    assert(fovYDegrees > 0.0f && fovYDegrees < 180.0f && aspect > 0.0f);
    assert(near > 0.0f && far > near);
    // The cotangent of half the field of view: 90 degrees gives 1, so a point as high as it is
    // deep lands on the top edge.
    float focal = 1.0f / std::tan(degToRad(fovYDegrees) * 0.5f);
    Mat4 r;
    r.at(0, 0) = focal / aspect;
    r.at(1, 1) = focal;
    // The view already looks along +Z, so unlike the usual right-handed matrix nothing is
    // negated: clip w is the view depth itself.
    r.at(2, 2) = (far + near) / (far - near);
    // With near 1 and far 3 the two entries are 2 and -3: depth 1 gives -1 / 1 = -1, and depth 3
    // gives 3 / 3 = 1.
    r.at(2, 3) = -2.0f * far * near / (far - near);
    r.at(3, 2) = 1.0f;
    // Clears the identity's 1, which would otherwise make w the depth plus one.
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::view(Vec3 eyePosition, Quat eyeRotation) {
    // The inverse of a rotation plus translation is the transposed rotation after moving back,
    // which is exact where a general inverse would add rounding every frame.
    Mat4 r = fromQuat(inverse(eyeRotation));
    Vec3 back = eyePosition * -1.0f;
    for (int row = 0; row < 3; ++row) {
        // Reads columns 0 to 2 and writes column 3, so the rotation is intact for each row.
        r.at(row, 3) = r.at(row, 0) * back.x + r.at(row, 1) * back.y + r.at(row, 2) * back.z;
    }
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, col);
            // Written to a separate result, so an operand may also be the target of the
            // assignment, as in m = m * n.
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vec3 operator*(const Mat4& a, Vec3 point) {
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] =
            a.at(row, 0) * point.x + a.at(row, 1) * point.y + a.at(row, 2) * point.z + a.at(row, 3);
    }
    // A w of 1 is the affine case and needs no division; a w of 0 has no finite quotient, so the
    // undivided values go back. A negative w, from a point behind a perspective camera, is still
    // divided and mirrors x and y.
    if (out[3] == 0.0f || out[3] == 1.0f) return {out[0], out[1], out[2]};
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

Mat4 inverse(const Mat4& a) {
    // Cofactors through the 2x2 determinants of the top two and bottom two rows, each shared
    // by several cofactors: far fewer multiplications than twelve 3x3 determinants.
    float s0 = a.at(0, 0) * a.at(1, 1) - a.at(1, 0) * a.at(0, 1);
    float s1 = a.at(0, 0) * a.at(1, 2) - a.at(1, 0) * a.at(0, 2);
    float s2 = a.at(0, 0) * a.at(1, 3) - a.at(1, 0) * a.at(0, 3);
    float s3 = a.at(0, 1) * a.at(1, 2) - a.at(1, 1) * a.at(0, 2);
    float s4 = a.at(0, 1) * a.at(1, 3) - a.at(1, 1) * a.at(0, 3);
    float s5 = a.at(0, 2) * a.at(1, 3) - a.at(1, 2) * a.at(0, 3);
    // c0 to c5 take the same column pairs from rows 2 and 3 as s0 to s5 take from rows 0 and 1.
    float c5 = a.at(2, 2) * a.at(3, 3) - a.at(3, 2) * a.at(2, 3);
    float c4 = a.at(2, 1) * a.at(3, 3) - a.at(3, 1) * a.at(2, 3);
    float c3 = a.at(2, 1) * a.at(3, 2) - a.at(3, 1) * a.at(2, 2);
    float c2 = a.at(2, 0) * a.at(3, 3) - a.at(3, 0) * a.at(2, 3);
    float c1 = a.at(2, 0) * a.at(3, 2) - a.at(3, 0) * a.at(2, 2);
    float c0 = a.at(2, 0) * a.at(3, 1) - a.at(3, 0) * a.at(2, 1);
    // Each product joins two determinants that share no column: s0 covers columns 0 and 1, c5
    // covers 2 and 3.
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The zero test is exact, so a nearly singular matrix is still inverted, with very large
    // entries. A trs matrix with one scale factor of 0 ends here, as does input whose determinant
    // overflows or is NaN.
    if (det == 0.0f || !std::isfinite(det)) return Mat4::identity();
    float k = 1.0f / det;
    Mat4 r;
    // The transposed cofactors over the determinant; columns 0 and 1 draw on the c terms, columns
    // 2 and 3 on the s terms. For a diagonal of 2, 4, 5, 1, s0 is 8, c5 is 5 and the determinant
    // is 40, so this entry is 4 * 5 / 40 = 0.5.
    r.at(0, 0) = (a.at(1, 1) * c5 - a.at(1, 2) * c4 + a.at(1, 3) * c3) * k;
    r.at(0, 1) = (-a.at(0, 1) * c5 + a.at(0, 2) * c4 - a.at(0, 3) * c3) * k;
    r.at(0, 2) = (a.at(3, 1) * s5 - a.at(3, 2) * s4 + a.at(3, 3) * s3) * k;
    r.at(0, 3) = (-a.at(2, 1) * s5 + a.at(2, 2) * s4 - a.at(2, 3) * s3) * k;
    r.at(1, 0) = (-a.at(1, 0) * c5 + a.at(1, 2) * c2 - a.at(1, 3) * c1) * k;
    r.at(1, 1) = (a.at(0, 0) * c5 - a.at(0, 2) * c2 + a.at(0, 3) * c1) * k;
    r.at(1, 2) = (-a.at(3, 0) * s5 + a.at(3, 2) * s2 - a.at(3, 3) * s1) * k;
    r.at(1, 3) = (a.at(2, 0) * s5 - a.at(2, 2) * s2 + a.at(2, 3) * s1) * k;
    r.at(2, 0) = (a.at(1, 0) * c4 - a.at(1, 1) * c2 + a.at(1, 3) * c0) * k;
    r.at(2, 1) = (-a.at(0, 0) * c4 + a.at(0, 1) * c2 - a.at(0, 3) * c0) * k;
    r.at(2, 2) = (a.at(3, 0) * s4 - a.at(3, 1) * s2 + a.at(3, 3) * s0) * k;
    r.at(2, 3) = (-a.at(2, 0) * s4 + a.at(2, 1) * s2 - a.at(2, 3) * s0) * k;
    r.at(3, 0) = (-a.at(1, 0) * c3 + a.at(1, 1) * c1 - a.at(1, 2) * c0) * k;
    r.at(3, 1) = (a.at(0, 0) * c3 - a.at(0, 1) * c1 + a.at(0, 2) * c0) * k;
    r.at(3, 2) = (-a.at(3, 0) * s3 + a.at(3, 1) * s1 - a.at(3, 2) * s0) * k;
    r.at(3, 3) = (a.at(2, 0) * s3 - a.at(2, 1) * s1 + a.at(2, 2) * s0) * k;
    return r;
}

} // namespace engine
