// A rectangle in screen pixels: from the top-left corner of the screen, y downwards.
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // Half-open, so two rectangles that share an edge never both hold a point.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
