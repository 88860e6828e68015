// OcclusionBuffer: boxes drawn into a coarse 1 / w buffer, and bounding boxes tested against it.
#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// A corner nearer the eye than this (in clip w) counts as crossing the near plane.
constexpr float kMinW = 1e-5f;
// Occluder depths are pushed back by this fraction, which covers the rounding of the planes and
// keeps what lies flush on a wall (a door, a sign) from being taken as behind it.
constexpr float kDepthMargin = 2e-3f;
// A face whose plane passes this close to the eye (relative to the sizes involved) is seen edge
// on: its depth across the screen is too steep to trust, so the box does not occlude.
constexpr float kEdgeOn = 1e-4f;

struct Clip {
    float x, y, z, w;
};

Clip operator+(Clip a, Clip b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Clip operator*(Clip a, float k) {
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}

Vec3 xyw(Clip c) {
    return {c.x, c.y, c.w};
}

// The eight corners of the box from -h to h of the model's space, in clip space; corner i has
// +h.x when bit 0 is set, +h.y for bit 1, +h.z for bit 2. False when one is not in front of the
// near plane (or the numbers are not finite).
bool boxCorners(const Mat4& clipFromWorld, const Mat4& model, Vec3 h, std::array<Clip, 8>& out) {
    const Mat4 m = clipFromWorld * model;
    const auto column = [&m](int j) {
        return Clip{m.at(0, j), m.at(1, j), m.at(2, j), m.at(3, j)};
    };
    const Clip x = column(0) * h.x, y = column(1) * h.y, z = column(2) * h.z, centre = column(3);
    bool isInFront = true;
    for (size_t i = 0; i < 8; ++i) {
        Clip c = centre;
        c = c + (i & 1 ? x : x * -1.0f);
        c = c + (i & 2 ? y : y * -1.0f);
        c = c + (i & 4 ? z : z * -1.0f);
        out[i] = c;
        // Written so that a NaN fails too.
        if (!(c.w > kMinW && c.z >= -c.w && std::isfinite(c.x) && std::isfinite(c.y) &&
              std::isfinite(c.w)))
            isInFront = false;
    }
    return isInFront;
}

struct Edge {
    float a, b, c; // a x + b y + c >= slack over a whole cell: the cell is on the inner side
    float slack;   // half of |a| + |b|: the edge function's drop from a cell's centre to its worst
                   // corner
};

struct Plane {
    float gx, gy, g0; // 1 / w at a point of the buffer, in cells
    float slack;
};

// The faces of a box that face the eye. The eye sits at the origin of (x, y, w) space, where the
// box stays a box (straight edges, flat faces), whether or not its corners lie in front of the
// eye. A face is in front when the eye and the box's centre lie on opposite sides of its plane;
// on that plane w * (sx, sy, 1) . n = k, so 1 / w is linear across the screen.
struct FrontFaces {
    std::array<std::array<bool, 2>, 3> isFront{}; // by axis, then the -h side and the +h side
    // Those of the front faces, as 1 / w over a buffer's cells; the slots past planeCount repeat
    // the first, so that depth loops take the least of three without branches.
    std::array<Plane, 3> planes{};
    size_t planeCount = 0; // 0: the eye is inside the box
};

Clip centreOf(const std::array<Clip, 8>& corner) {
    Clip centre{};
    for (const Clip& c : corner)
        centre = centre + c * 0.125f;
    return centre;
}

// False when the depths cannot be trusted: a face is seen edge on, or more than three face the
// eye (some corners lie behind it).
bool findFrontFaces(const std::array<Clip, 8>& corner, Clip centre, float cellsWide,
                    float cellsHigh, FrontFaces& out) {
    const Vec3 middle = xyw(centre);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int base = side << axis;
            const Vec3 a = xyw(corner[static_cast<size_t>(base)]);
            const Vec3 n = cross(xyw(corner[static_cast<size_t>(base | u)]) - a,
                                 xyw(corner[static_cast<size_t>(base | v)]) - a);
            const float k = dot(n, a);
            const float centreSide = dot(n, middle) - k;
            const float size = length(n) * length(a);
            if (!(std::abs(k) > kEdgeOn * size && std::abs(centreSide) > kEdgeOn * size))
                return false;
            const bool front = k * centreSide > 0;
            out.isFront[static_cast<size_t>(axis)][static_cast<size_t>(side)] = front;
            if (!front) continue;
            if (out.planeCount == out.planes.size()) return false;
            // sx = 2 x / width - 1 in cells, the same for y.
            Plane& p = out.planes[out.planeCount++];
            p.gx = n.x * 2.0f / (cellsWide * k);
            p.gy = n.y * 2.0f / (cellsHigh * k);
            p.g0 = (n.z - n.x - n.y) / k;
            p.slack = 0.5f * (std::abs(p.gx) + std::abs(p.gy));
        }
    }
    for (size_t p = out.planeCount; p > 0 && p < out.planes.size(); ++p)
        out.planes[p] = out.planes[0];
    return true;
}

} // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : cellsWide(std::max(1, width)), cellsHigh(std::max(1, height)),
      cells(static_cast<size_t>(cellsWide * cellsHigh), 0.0f) {}

void OcclusionBuffer::begin(const Mat4& viewProjection) {
    clipFromWorld = viewProjection;
    std::fill(cells.begin(), cells.end(), 0.0f);
}

OcclusionBuffer::CellRect OcclusionBuffer::cellsUnder(float minX, float minY, float maxX,
                                                      float maxY) const {
    // Clamped first: a corner just in front of the eye projects far out, beyond what an int holds.
    const float w = static_cast<float>(cellsWide), h = static_cast<float>(cellsHigh);
    return {static_cast<int>(std::floor(std::clamp(minX, 0.0f, w))),
            static_cast<int>(std::floor(std::clamp(minY, 0.0f, h))),
            static_cast<int>(std::ceil(std::clamp(maxX, 0.0f, w))),
            static_cast<int>(std::ceil(std::clamp(maxY, 0.0f, h)))};
}

void OcclusionBuffer::uncoveredAreas(int stripWidth, std::vector<CellRect>& out) const {
    out.clear();
    const int strip = std::max(1, stripWidth);
    for (int x0 = 0; x0 < cellsWide; x0 += strip) {
        const int x1 = std::min(cellsWide, x0 + strip);
        int runFrom = -1;
        for (int y = 0; y <= cellsHigh; ++y) {
            bool isOpen = false;
            for (int x = x0; x < x1 && y < cellsHigh && !isOpen; ++x)
                isOpen = depthAt(x, y) <= 0.0f;
            if (isOpen && runFrom < 0) runFrom = y;
            if (!isOpen && runFrom >= 0) {
                out.push_back({x0, runFrom, x1, y});
                runFrom = -1;
            }
        }
    }
}

int OcclusionBuffer::coveredCellCount() const {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](float d) { return d > 0.0f; }));
}

bool OcclusionBuffer::addBox(const Mat4& model) {
    std::array<Clip, 8> corner;
    if (!boxCorners(clipFromWorld, model, {0.5f, 0.5f, 0.5f}, corner)) return false;
    // Beyond the far plane the view cuts the box off, and the sky shows through the cut.
    if (std::any_of(corner.begin(), corner.end(), [](const Clip& c) { return c.z > c.w; }))
        return false;
    const float w = static_cast<float>(cellsWide), h = static_cast<float>(cellsHigh);
    std::array<float, 8> px{}, py{};
    float minX = w, maxX = 0, minY = h, maxY = 0;
    for (size_t i = 0; i < 8; ++i) {
        px[i] = (corner[i].x / corner[i].w + 1.0f) * 0.5f * w;
        py[i] = (corner[i].y / corner[i].w + 1.0f) * 0.5f * h;
        minX = std::min(minX, px[i]), maxX = std::max(maxX, px[i]);
        minY = std::min(minY, py[i]), maxY = std::max(maxY, py[i]);
    }
    const CellRect bounds = cellsUnder(minX, minY, maxX, maxY);
    const int x0 = bounds.x0, x1 = bounds.x1, y0 = bounds.y0, y1 = bounds.y1;
    if (bounds.isEmpty()) return false;

    const Clip centre = centreOf(corner);
    FrontFaces faces;
    if (!findFrontFaces(corner, centre, w, h, faces) || faces.planeCount == 0) return false;
    const std::array<Plane, 3>& planes = faces.planes;
    const auto& isFront = faces.isFront;

    // The outline: the edges between a face in front and one behind, each turned so that the
    // centre (which projects inside the outline) is on its inner side.
    const float centreX = (centre.x / centre.w + 1.0f) * 0.5f * w;
    const float centreY = (centre.y / centre.w + 1.0f) * 0.5f * h;
    std::array<Edge, 12> edges{};
    size_t edgeCount = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int i = 0; i < 8; ++i) {
            if (i & bit) continue;
            const bool frontU = isFront[static_cast<size_t>((axis + 1) % 3)][(i & u) ? 1 : 0];
            const bool frontV = isFront[static_cast<size_t>((axis + 2) % 3)][(i & v) ? 1 : 0];
            if (frontU == frontV) continue;
            const auto from = static_cast<size_t>(i), to = static_cast<size_t>(i | bit);
            Edge e{py[from] - py[to], px[to] - px[from], 0, 0};
            e.c = -(e.a * px[from] + e.b * py[from]);
            const float atCentre = e.a * centreX + e.b * centreY + e.c;
            if (!(std::abs(atCentre) > 1e-6f * (std::abs(e.a) + std::abs(e.b)))) return false;
            if (atCentre < 0) e = {-e.a, -e.b, -e.c, 0};
            e.slack = 0.5f * (std::abs(e.a) + std::abs(e.b));
            edges[edgeCount++] = e;
        }
    }
    if (edgeCount < 3) return false;

    const auto isInside = [&](float cx, float cy) {
        for (size_t i = 0; i < edgeCount; ++i) {
            if (!(edges[i].a * cx + edges[i].b * cy + edges[i].c >= edges[i].slack)) return false;
        }
        return true;
    };
    const float keep = 1.0f - kDepthMargin;
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // Each edge bounds the row's run on one side. The run is found a cell too wide against
        // rounding, then its ends are tested exactly until both lie inside; every cell between
        // two inside cells of a row is inside too, since the outline is convex.
        float from = static_cast<float>(x0), to = static_cast<float>(x1);
        for (size_t i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            const float rest = e.b * cy + e.c - e.slack; // a cx + rest >= 0
            if (e.a > 0) {
                from = std::max(from, -rest / e.a - 1.5f);
            } else if (e.a < 0) {
                to = std::min(to, -rest / e.a + 0.5f);
            } else if (rest < 0) {
                to = from;
            }
        }
        from = std::clamp(from, static_cast<float>(x0), static_cast<float>(x1));
        to = std::clamp(to, static_cast<float>(x0), static_cast<float>(x1));
        int first = static_cast<int>(from), last = std::min(x1, static_cast<int>(to) + 1);
        while (first < last && !isInside(static_cast<float>(first) + 0.5f, cy))
            ++first;
        while (last > first && !isInside(static_cast<float>(last) - 0.5f, cy))
            --last;
        float* row = cells.data() + static_cast<size_t>(y * cellsWide);
        // The ray enters the box at the farthest of its front planes: the least 1 / w, and the
        // least over the cell is at one of its corners.
        const float b0 = planes[0].gy * cy + planes[0].g0 - planes[0].slack;
        const float b1 = planes[1].gy * cy + planes[1].g0 - planes[1].slack;
        const float b2 = planes[2].gy * cy + planes[2].g0 - planes[2].slack;
        const float gx0 = planes[0].gx, gx1 = planes[1].gx, gx2 = planes[2].gx;
        for (int x = first; x < last; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float depth =
                std::min(std::min(gx0 * cx + b0, gx1 * cx + b1), gx2 * cx + b2) * keep;
            row[x] = std::max(row[x], depth);
        }
    }
    return true;
}

OcclusionBuffer::CellRect OcclusionBuffer::visibleCells(const Mat4& model) const {
    return visibleCells(model, CellRect{});
}

OcclusionBuffer::CellRect OcclusionBuffer::visibleCells(const Mat4& model, CellRect known) const {
    const CellRect whole{0, 0, cellsWide, cellsHigh};
    std::array<Clip, 8> corner;
    const bool isInFront = boxCorners(clipFromWorld, model, {0.5f, 0.5f, 0.5f}, corner);
    const float w = static_cast<float>(cellsWide), h = static_cast<float>(cellsHigh);
    CellRect search = whole;
    if (isInFront) {
        float minX = w, maxX = 0, minY = h, maxY = 0;
        for (const Clip& c : corner) {
            const float x = (c.x / c.w + 1.0f) * 0.5f * w, y = (c.y / c.w + 1.0f) * 0.5f * h;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        search = cellsUnder(minX, minY, maxX, maxY);
        if (search.isEmpty()) return {};
    } else {
        for (const Clip& c : corner) {
            if (!(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.w))) return whole;
        }
    }

    // A ray that meets the box crosses each of its front planes in front of the eye and enters
    // at the farthest, so over a cell the box comes no nearer than the least, over its planes,
    // of each plane's nearest 1 / w in the cell.
    FrontFaces faces;
    if (!findFrontFaces(corner, centreOf(corner), w, h, faces)) return whole;
    if (faces.planeCount == 0) return whole; // the eye is inside the box
    const std::array<Plane, 3>& planes = faces.planes;

    CellRect shown{search.x1, search.y1, search.x0, search.y0};
    for (int y = search.y0; y < search.y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const float b0 = planes[0].gy * cy + planes[0].g0 + planes[0].slack;
        const float b1 = planes[1].gy * cy + planes[1].g0 + planes[1].slack;
        const float b2 = planes[2].gy * cy + planes[2].g0 + planes[2].slack;
        const float* row = cells.data() + static_cast<size_t>(y * cellsWide);
        // Not behind: an occluder no nearer than the box (or none); a NaN shows too. Only the
        // row's outermost such cells matter, so it is searched from both ends.
        const auto shows = [&](int x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float nearest = std::min(std::min(planes[0].gx * cx + b0, planes[1].gx * cx + b1),
                                           planes[2].gx * cx + b2);
            return !(row[x] > nearest);
        };
        int first = search.x0, last = search.x1;
        if (y >= known.y0 && y < known.y1 && known.x0 < known.x1) {
            // What lies within `known` is known already: only the parts of the row beside it.
            const int leftEnd = std::clamp(known.x0, search.x0, search.x1);
            const int rightStart = std::clamp(known.x1, search.x0, search.x1);
            while (first < leftEnd && !shows(first))
                ++first;
            while (last > rightStart && !shows(last - 1))
                --last;
            if (first == leftEnd && last == rightStart) continue;
            if (first == leftEnd) first = last - 1;
            if (last == rightStart) last = first + 1;
        } else {
            while (first < search.x1 && !shows(first))
                ++first;
            while (last > first && !shows(last - 1))
                --last;
        }
        if (first < last) {
            shown.x0 = std::min(shown.x0, first), shown.x1 = std::max(shown.x1, last);
            shown.y0 = std::min(shown.y0, y), shown.y1 = y + 1;
        }
    }
    return shown.isEmpty() ? CellRect{} : shown;
}

bool OcclusionBuffer::isHidden(const Mat4& model, Vec3 halfExtent) const {
    std::array<Clip, 8> corner;
    if (!boxCorners(clipFromWorld, model, halfExtent, corner)) return false;
    const float w = static_cast<float>(cellsWide), h = static_cast<float>(cellsHigh);
    float minX = w, maxX = 0, minY = h, maxY = 0, nearest = 0;
    for (const Clip& c : corner) {
        const float inverseW = 1.0f / c.w;
        const float x = (c.x * inverseW + 1.0f) * 0.5f * w, y = (c.y * inverseW + 1.0f) * 0.5f * h;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        nearest = std::max(nearest, inverseW);
    }
    // Wholly off one side of the screen: out of view whatever stands in front.
    if (maxX <= 0 || minX >= w || maxY <= 0 || minY >= h) return true;
    // Partly off the screen: what lies beyond the edge is not in the buffer, so it is drawn.
    if (minX < 0 || maxX > w || minY < 0 || maxY > h) return false;
    const int x0 = static_cast<int>(minX), y0 = static_cast<int>(minY);
    const int x1 = std::clamp(static_cast<int>(std::ceil(maxX)), x0 + 1, cellsWide);
    const int y1 = std::clamp(static_cast<int>(std::ceil(maxY)), y0 + 1, cellsHigh);
    for (int y = y0; y < y1; ++y) {
        const float* row = cells.data() + static_cast<size_t>(y * cellsWide);
        for (int x = x0; x < x1; ++x) {
            if (!(row[x] > nearest)) return false;
        }
    }
    return true;
}

} // namespace engine
