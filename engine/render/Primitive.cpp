// The primitive meshes: triangle lists generated in code, faceted on purpose.
#include "engine/render/Primitive.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Few segments: the flat-shaded look wants visible facets, and a city of them stays cheap. The
// coarse meshes, for what is small on screen, have about half as many each way.
struct Roundness {
    int segments;
    int sphereRings;
};
constexpr Roundness kFull{20, 10};
constexpr Roundness kCoarse{10, 6};

constexpr std::array<const char*, kPrimitiveCount> kNames = {"box",     "cylinder", "sphere",
                                                             "capsule", "cone",     "wedge"};

void addQuad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

Vec3 ringPoint(int segment, int segmentCount, float radius, float y) {
    const float angle = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segmentCount);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void buildBox(std::vector<Vec3>& out) {
    const float h = 0.5f;
    addQuad(out, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    addQuad(out, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h});
    addQuad(out, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h});
    addQuad(out, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});
    addQuad(out, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});
    addQuad(out, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h});
}

// A solid of revolution through rings of (radius, y), closed by the first and last ring's caps.
void buildLathe(std::vector<Vec3>& out, const std::vector<std::pair<float, float>>& rings,
                int segments) {
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = ringPoint(s, segments, rings[r].first, rings[r].second);
            const Vec3 b = ringPoint(s + 1, segments, rings[r].first, rings[r].second);
            const Vec3 c = ringPoint(s + 1, segments, rings[r + 1].first, rings[r + 1].second);
            const Vec3 d = ringPoint(s, segments, rings[r + 1].first, rings[r + 1].second);
            // Rings of radius zero (poles, the cone's tip) would leave degenerate triangles.
            if (rings[r].first > 0) out.insert(out.end(), {a, b, c});
            if (rings[r + 1].first > 0) out.insert(out.end(), {a, c, d});
        }
    }
    for (const auto& cap : {rings.front(), rings.back()}) {
        if (cap.first <= 0) continue;
        const Vec3 centre{0, cap.second, 0};
        for (int s = 0; s < segments; ++s) {
            out.insert(out.end(), {centre, ringPoint(s, segments, cap.first, cap.second),
                                   ringPoint(s + 1, segments, cap.first, cap.second)});
        }
    }
}

std::vector<std::pair<float, float>> sphereRings(float radius, float centreY, float fromDeg,
                                                 float toDeg, int count) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= count; ++i) {
        const float angle = degToRad(lerp(fromDeg, toDeg, static_cast<float>(i) / count));
        const float r = radius * std::cos(angle);
        rings.emplace_back(std::abs(r) < 1e-5f ? 0.0f : r, centreY + radius * std::sin(angle));
    }
    return rings;
}

void buildWedge(std::vector<Vec3>& out) {
    // A ramp rising towards -Z: full height at the back, an edge at the front.
    const float h = 0.5f;
    addQuad(out, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h});
    addQuad(out, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    addQuad(out, {-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h});
    out.insert(out.end(), {{-h, -h, -h}, {-h, h, -h}, {-h, -h, h}});
    out.insert(out.end(), {{h, -h, -h}, {h, -h, h}, {h, h, -h}});
}

// Every primitive is convex, so the mean of its corners lies inside it and a face's normal points
// away from that mean; the builders above need not agree on a winding.
std::vector<PrimitiveVertex> withOutwardNormals(const std::vector<Vec3>& triangles) {
    Vec3 inside{};
    for (const Vec3& p : triangles)
        inside = inside + p;
    inside = inside / static_cast<float>(triangles.size());
    std::vector<PrimitiveVertex> out;
    out.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3 a = triangles[t];
        Vec3 b = triangles[t + 1], c = triangles[t + 2];
        Vec3 n = normalized(cross(b - a, c - a));
        if (dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            n = -n;
        }
        out.insert(out.end(), {{a, n}, {b, n}, {c, n}});
    }
    return out;
}

} // namespace

const char* primitiveName(Primitive primitive) {
    return kNames[static_cast<size_t>(primitive)];
}

std::optional<Primitive> findPrimitive(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Primitive>(i);
    }
    return std::nullopt;
}

std::vector<PrimitiveVertex> buildPrimitiveMesh(Primitive primitive, MeshDetail detail) {
    const Roundness round = detail == MeshDetail::Full ? kFull : kCoarse;
    std::vector<Vec3> out;
    switch (primitive) {
    case Primitive::Box:
        buildBox(out);
        break;
    case Primitive::Cylinder:
        buildLathe(out, {{0.5f, -0.5f}, {0.5f, 0.5f}}, round.segments);
        break;
    case Primitive::Sphere:
        buildLathe(out, sphereRings(0.5f, 0, -90, 90, round.sphereRings), round.segments);
        break;
    case Primitive::Capsule: {
        auto rings = sphereRings(0.5f, -0.5f, -90, 0, round.sphereRings / 2);
        const auto top = sphereRings(0.5f, 0.5f, 0, 90, round.sphereRings / 2);
        rings.insert(rings.end(), top.begin(), top.end());
        buildLathe(out, rings, round.segments);
        break;
    }
    case Primitive::Cone:
        buildLathe(out, {{0.5f, -0.5f}, {0.0f, 0.5f}}, round.segments);
        break;
    case Primitive::Wedge:
        buildWedge(out);
        break;
    }
    return withOutwardNormals(out);
}

} // namespace engine
