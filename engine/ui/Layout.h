// Resolving interface elements to screen rectangles through their parents and their canvas.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;
class RectTransform;

// A rectangle in layout space: canvas units, y upwards (see RectTransform).
struct LayoutRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const LayoutRect&) const = default;
};

// The element's rectangle inside `parent`. Non-finite fields read as 0 (a pivot
// as 0.5) and a negative size as 0, so bad scene values never give a NaN rect.
LayoutRect layoutChild(const LayoutRect& parent, const RectTransform& element);

// Layout space to pixels (top-left origin, y downwards) at `scale` pixels per unit.
Rect toScreen(const LayoutRect& r, float scale, Vec2 screenSize);

// The object's rectangle on a screen of `screenSize` pixels. Under an enabled
// canvas it goes through every parent's rectangle and the outermost canvas's
// scale; an object without a RectTransform fills its parent; the canvas itself
// fills the screen. Objects outside any canvas are laid out on the screen at
// one pixel per unit.
Rect resolveScreenRect(const SceneObject& object, Vec2 screenSize);

// Pixels per layout unit for the object (its outermost enabled canvas's scale, or 1).
float layoutScale(const SceneObject& object, Vec2 screenSize);

} // namespace engine
