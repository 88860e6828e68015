// Anchor, pivot and size arithmetic, and the walk up to the canvas.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Walks from the root down to an object, narrowing the screen to a rectangle in layout units, and
// converts only the end result to pixels. resolve carries rectangle and scale together from parent
// to child, layoutChild does the step for one element, and toScreen applies the scale and flips y.
// Element fields and screen sizes that are not finite are replaced before the arithmetic uses
// them.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
Vec2 finiteOr(Vec2 v, float fallback) {
    return {finiteOr(v.x, fallback), finiteOr(v.y, fallback)};
}

// rect is measured in units of `scale` pixels, so the two are valid only as a pair. Once
// underCanvas is set, no canvas further down changes the scale.
struct Resolved {
    LayoutRect rect;
    float scale = 1;
    bool underCanvas = false;
};

const Canvas* enabledCanvas(const SceneObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->isEnabled() ? c : nullptr;
}

// Top-down from the root, so the outermost canvas wins and each parent's rect is
// computed once; recursion depth is the hierarchy depth.
Resolved resolve(const SceneObject& o, Vec2 screen) {
    Resolved r =
        o.parent() ? resolve(*o.parent(), screen) : Resolved{{0, 0, screen.x, screen.y}, 1, false};
    if (!r.underCanvas) {
        if (const Canvas* c = enabledCanvas(o)) {
            // A 1920x1080 screen at scale 1.5 becomes a root of 1280x720 units. Returning here
            // skips the canvas's own RectTransform.
            const float s = c->scaleFor(screen);
            return {{0, 0, screen.x / s, screen.y / s}, s, true};
        }
    }
    if (const RectTransform* rt = o.getComponent<RectTransform>())
        r.rect = layoutChild(r.rect, *rt);
    return r;
}

Vec2 usableScreen(Vec2 screen) {
    return {std::max(1.0f, finiteOr(screen.x, 1.0f)), std::max(1.0f, finiteOr(screen.y, 1.0f))};
}

} // namespace

LayoutRect layoutChild(const LayoutRect& parent, const RectTransform& element) {
    const Vec2 amin = finiteOr(element.anchorMin, 0.0f);
    const Vec2 amax = finiteOr(element.anchorMax, 0.0f);
    const Vec2 pivot = finiteOr(element.pivot, 0.5f);
    const Vec2 delta = finiteOr(element.sizeDelta, 0.0f);
    const Vec2 offset{finiteOr(element.anchoredPosition.x, 0.0f),
                      finiteOr(element.anchoredPosition.y, 0.0f)};

    const Vec2 lo{parent.x + parent.width * amin.x, parent.y + parent.height * amin.y};
    const Vec2 hi{parent.x + parent.width * amax.x, parent.y + parent.height * amax.y};
    const Vec2 span = hi - lo;
    // Anchors 0 and 1 in a 1000-wide parent at x 0 span 1000; a delta of -40 leaves 960, and a
    // pivot of 0.5 with no offset puts x at 20.
    const Vec2 size{std::max(0.0f, span.x + delta.x), std::max(0.0f, span.y + delta.y)};
    const Vec2 pivotPoint{lo.x + span.x * pivot.x + offset.x, lo.y + span.y * pivot.y + offset.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect toScreen(const LayoutRect& r, float scale, Vec2 screenSize) {
    // At scale 2 on a 720-high screen, y 20 and height 100 give a top edge of 720 - 240 = 480.
    return {r.x * scale, screenSize.y - (r.y + r.height) * scale, r.width * scale,
            r.height * scale};
}

Rect resolveScreenRect(const SceneObject& object, Vec2 screenSize) {
    const Vec2 screen = usableScreen(screenSize);
    const Resolved r = resolve(object, screen);
    return toScreen(r.rect, r.scale, screen);
}

float layoutScale(const SceneObject& object, Vec2 screenSize) {
    return resolve(object, usableScreen(screenSize)).scale;
}

} // namespace engine
