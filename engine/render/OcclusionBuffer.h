// OcclusionBuffer: a small, conservative depth buffer on the CPU that big boxes (buildings) are
// drawn into, so that meshes wholly behind them are never sent to the rasteriser.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// Both halves err towards drawing. An occluder covers a cell only where it covers the whole cell,
// at the farthest depth its front faces reach inside the cell; a mesh is hidden only when every
// cell its projected bounding box touches holds an occluder nearer than the mesh's nearest corner.
// A box crossing the near plane is never hidden and never occludes; one partly off the screen is
// never hidden, though what of it lies on the screen occludes.
// Depths are kept as 1 / w (clip space), which is linear across the screen on a plane.
// GL-free: the scene walk runs it, and tests drive it directly.
class OcclusionBuffer {
  public:
    static constexpr int kDefaultWidth = 160;
    static constexpr int kDefaultHeight = 90;

    explicit OcclusionBuffer(int width = kDefaultWidth, int height = kDefaultHeight);

    // Empties the buffer for a new view (world to OpenGL clip space).
    void begin(const Mat4& viewProjection);
    // Draws the box from -0.5 to 0.5 of `model`'s space (the Box primitive). False when it cannot
    // stand as an occluder: it crosses the near or the far plane, is flat or seen exactly
    // edge-on, or lies wholly off the buffer.
    bool addBox(const Mat4& model);
    // True when nothing of the box from -halfExtent to halfExtent of `model`'s space can show:
    // it lies wholly off the screen, or wholly behind what addBox drew.
    bool isHidden(const Mat4& model, Vec3 halfExtent) const;

    // Cells, x0 <= x < x1 from the left and y0 <= y < y1 from the bottom.
    struct CellRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
    };
    // The cells where some of the box from -0.5 to 0.5 of `model`'s space may show: those not
    // wholly behind an occluder, bounded. The whole buffer when that cannot be told (the eye is
    // inside the box, or a face is seen edge on); empty when nothing of it shows. Unlike
    // isHidden it copes with a box reaching behind the eye, such as the ground under it. Cells
    // inside `known` (what other boxes of the same draw already show) are not looked at, so the
    // result is exact only outside it: meant to be merged with it.
    CellRect visibleCells(const Mat4& model, CellRect known) const;
    CellRect visibleCells(const Mat4& model) const;

    // The cells no occluder covers, bounded by rectangles: the buffer is cut into strips of
    // `stripWidth` columns, and each run of rows in which a cell of the strip is uncovered
    // becomes one rectangle, from the bottom up and strip by strip from the left. The covered
    // cells are drawn over whole by the occluders themselves, so only these can show the sky.
    void uncoveredAreas(int stripWidth, std::vector<CellRect>& out) const;

    int width() const { return cellsWide; }
    int height() const { return cellsHigh; }
    // 1 / w of the nearest occluder over the cell (x from the left, y from the bottom); 0 where
    // none covers it.
    float depthAt(int x, int y) const { return cells[static_cast<size_t>(y * cellsWide + x)]; }
    // Cells any occluder covers (for tests and statistics).
    int coveredCellCount() const;

  private:
    // The cells a rectangle (in cells) overlaps, within the buffer.
    CellRect cellsUnder(float minX, float minY, float maxX, float maxY) const;

    int cellsWide;
    int cellsHigh;
    Mat4 clipFromWorld;
    std::vector<float> cells;
};

} // namespace engine
