// The primitive meshes: closed, inside their unit box, every face's normal outward and matching its
// winding.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Primitive.h"

namespace rendertest {
namespace {

using namespace engine;

struct MeshCase {
    Primitive primitive;
    MeshDetail detail;
    float halfHeight; // the capsule is two units tall
};

constexpr MeshCase kMeshes[] = {
    {Primitive::Box, MeshDetail::Full, 0.5f},        {Primitive::Cylinder, MeshDetail::Full, 0.5f},
    {Primitive::Sphere, MeshDetail::Full, 0.5f},     {Primitive::Capsule, MeshDetail::Full, 1.0f},
    {Primitive::Cone, MeshDetail::Full, 0.5f},       {Primitive::Wedge, MeshDetail::Full, 0.5f},
    {Primitive::Cylinder, MeshDetail::Coarse, 0.5f}, {Primitive::Sphere, MeshDetail::Coarse, 0.5f},
    {Primitive::Capsule, MeshDetail::Coarse, 1.0f},  {Primitive::Cone, MeshDetail::Coarse, 0.5f},
};

// Lighting and back-face culling both trust the normal: one pointing in would draw a face dark
// or cull the side the camera sees.
TEST(PrimitiveTest, EveryFaceLooksOutwardAndIsWoundAboutItsNormal) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(std::string(primitiveName(c.primitive)) +
                     (c.detail == MeshDetail::Coarse ? " coarse" : ""));
        const std::vector<PrimitiveVertex> mesh = buildPrimitiveMesh(c.primitive, c.detail);
        ASSERT_FALSE(mesh.empty());
        ASSERT_EQ(mesh.size() % 3, 0u);
        // The point a little below and behind the middle is inside every primitive, the wedge's
        // slope included, which passes through the middle itself.
        const Vec3 inside{0, -0.2f, -0.2f};
        for (size_t t = 0; t < mesh.size(); t += 3) {
            const Vec3 a = mesh[t].position, b = mesh[t + 1].position, c3 = mesh[t + 2].position;
            const Vec3 n = mesh[t].normal;
            EXPECT_NEAR(length(n), 1.0f, 1e-5f) << t;
            EXPECT_EQ(mesh[t + 1].normal, n);
            EXPECT_EQ(mesh[t + 2].normal, n);
            const Vec3 winding = cross(b - a, c3 - a);
            EXPECT_GT(dot(winding, n), 0.0f)
                << "triangle " << t / 3 << " is wound against its normal";
            EXPECT_GT(dot(a - inside, n), 0.0f) << "triangle " << t / 3 << " faces inward";
            for (const Vec3& p : {a, b, c3}) {
                EXPECT_LE(std::abs(p.x), 0.5f + 1e-5f);
                EXPECT_LE(std::abs(p.y), c.halfHeight + 1e-5f);
                EXPECT_LE(std::abs(p.z), 0.5f + 1e-5f);
            }
        }
        // Closed: the outward areas cancel, so no face is missing.
        Vec3 area{};
        for (size_t t = 0; t < mesh.size(); t += 3) {
            area = area + cross(mesh[t + 1].position - mesh[t].position,
                                mesh[t + 2].position - mesh[t].position);
        }
        EXPECT_LT(length(area), 1e-4f);
    }
}

// At most half the triangles, or the far trees and wheels would cost nearly what the near ones do.
TEST(PrimitiveTest, CoarseMeshesAreCheaperOnlyWhereRound) {
    for (Primitive p :
         {Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule, Primitive::Cone}) {
        EXPECT_LT(buildPrimitiveMesh(p, MeshDetail::Coarse).size() * 2,
                  buildPrimitiveMesh(p).size() + 1)
            << primitiveName(p);
    }
    for (Primitive p : {Primitive::Box, Primitive::Wedge}) {
        EXPECT_EQ(buildPrimitiveMesh(p, MeshDetail::Coarse).size(), buildPrimitiveMesh(p).size())
            << primitiveName(p);
    }
}

} // namespace
} // namespace rendertest
