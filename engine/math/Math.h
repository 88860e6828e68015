// The math module's entry header: vectors, rotations, matrices, angles and interpolation.
//
// Everything here is plain float value types and free functions with no allocation; angles are
// degrees at the API unless a name says radians. The frame is Y up, Z forward, X right,
// left-handed (see Quat.h for the Euler convention). Exact == on float types is for tests and
// change detection; game logic compares with approximately / approximatelyEqual.
#pragma once

// Scalars and angles (Scalar.h):
//   kPi, degToRad, radToDeg, clamp, clamp01, sign, approximately
//   lerp, lerpUnclamped, inverseLerp, repeat, moveTowards
//   deltaAngle, lerpAngle, moveTowardsAngle
//   smoothDamp, smoothDampAngle
#include "engine/math/Scalar.h"

// Vectors and colours (Vec2.h, Vec3.h, Color.h):
//   Vec2 with + - * /, length
//   Vec3 with + - * / += -= *= ==, zero one up forward right
//   dot, cross, length, lengthSquared, normalized, distance, scale, angleBetween
//   lerp, lerpUnclamped, moveTowards, smoothDamp
//   Color with lerp
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

// Rotations (Quat.h):
//   Quat::identity, angleAxis, fromEuler, lookRotation, toEuler
//   q * q (composition), q * v (rotation), dot, inverse, normalized
//   slerp, lerp, rotateTowards, angle, approximatelyEqual
#include "engine/math/Quat.h"

// Matrices for rendering (Mat4.h):
//   Mat4::identity, translation, fromQuat, scale, trs, perspective, view
//   m * m, m * point, inverse
#include "engine/math/Mat4.h"

// Deterministic randomness (Random.h):
//   Random: seed, next, value, range (float closed, int half-open), insideUnitSphere, rotation
#include "engine/math/Random.h"
