// The primitive meshes: triangle lists generated in code, faceted on purpose.
#include "engine/render/Primitive.h"

#include <array>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Few segments: the flat-shaded look wants visible facets, and a city of them stays cheap.
constexpr int kRoundSegments = 20;
constexpr int kSphereRings = 10;

constexpr std::array<const char*, kPrimitiveCount> kNames = {"box", "cylinder", "sphere", "capsule", "cone", "wedge"};

void addQuad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

Vec3 ringPoint(int segment, float radius, float y) {
    const float angle = 2.0f * kPi * static_cast<float>(segment) / kRoundSegments;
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
void buildLathe(std::vector<Vec3>& out, const std::vector<std::pair<float, float>>& rings) {
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < kRoundSegments; ++s) {
            const Vec3 a = ringPoint(s, rings[r].first, rings[r].second);
            const Vec3 b = ringPoint(s + 1, rings[r].first, rings[r].second);
            const Vec3 c = ringPoint(s + 1, rings[r + 1].first, rings[r + 1].second);
            const Vec3 d = ringPoint(s, rings[r + 1].first, rings[r + 1].second);
            // Rings of radius zero (poles, the cone's tip) would leave degenerate triangles.
            if (rings[r].first > 0) out.insert(out.end(), {a, b, c});
            if (rings[r + 1].first > 0) out.insert(out.end(), {a, c, d});
        }
    }
    for (const auto& cap : {rings.front(), rings.back()}) {
        if (cap.first <= 0) continue;
        const Vec3 centre{0, cap.second, 0};
        for (int s = 0; s < kRoundSegments; ++s) {
            out.insert(out.end(), {centre, ringPoint(s, cap.first, cap.second), ringPoint(s + 1, cap.first, cap.second)});
        }
    }
}

std::vector<std::pair<float, float>> sphereRings(float radius, float centreY, float fromDeg, float toDeg, int count) {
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

} // namespace

const char* primitiveName(Primitive primitive) { return kNames[static_cast<size_t>(primitive)]; }

std::optional<Primitive> findPrimitive(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Primitive>(i);
    }
    return std::nullopt;
}

std::vector<Vec3> buildPrimitiveTriangles(Primitive primitive) {
    std::vector<Vec3> out;
    switch (primitive) {
    case Primitive::Box: buildBox(out); break;
    case Primitive::Cylinder: buildLathe(out, {{0.5f, -0.5f}, {0.5f, 0.5f}}); break;
    case Primitive::Sphere: buildLathe(out, sphereRings(0.5f, 0, -90, 90, kSphereRings)); break;
    case Primitive::Capsule: {
        auto rings = sphereRings(0.5f, -0.5f, -90, 0, kSphereRings / 2);
        const auto top = sphereRings(0.5f, 0.5f, 0, 90, kSphereRings / 2);
        rings.insert(rings.end(), top.begin(), top.end());
        buildLathe(out, rings);
        break;
    }
    case Primitive::Cone: buildLathe(out, {{0.5f, -0.5f}, {0.0f, 0.5f}}); break;
    case Primitive::Wedge: buildWedge(out); break;
    }
    return out;
}

} // namespace engine
