// The primitive meshes every model is built from: box, cylinder, sphere, capsule, cone, wedge.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

// Each fits a unit box centred on the origin (the capsule is two units tall), so an object's
// scale is its size in metres.
enum class Primitive { Box, Cylinder, Sphere, Capsule, Cone, Wedge };
inline constexpr int kPrimitiveCount = 6;

// "box", "cylinder", ...: the names scene files use.
const char* primitiveName(Primitive primitive);
std::optional<Primitive> findPrimitive(std::string_view name);

// Triangle list, three positions per triangle. No normals: shading takes each face's normal
// from the triangle itself, so every mesh looks flat-faceted whatever its scale.
std::vector<Vec3> buildPrimitiveTriangles(Primitive primitive);

} // namespace engine
