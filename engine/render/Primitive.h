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

struct PrimitiveVertex {
    Vec3 position;
    Vec3 normal; // its triangle's outward unit normal, so every mesh looks flat-faceted
};

// Coarse rounds the curved primitives with fewer facets, for meshes small on screen; boxes and
// wedges are the same either way.
enum class MeshDetail { Full, Coarse };
constexpr bool hasCoarseMesh(Primitive primitive) {
    return primitive != Primitive::Box && primitive != Primitive::Wedge;
}

// Triangle list, three vertices per triangle, wound counter-clockwise about the outward normal.
std::vector<PrimitiveVertex> buildPrimitiveMesh(Primitive primitive,
                                                MeshDetail detail = MeshDetail::Full);

} // namespace engine
