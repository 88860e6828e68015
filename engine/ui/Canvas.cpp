// Canvas scaling and the list of enabled canvases.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/detail/CanvasList.h"

namespace engine {

namespace detail {
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace detail

float Canvas::scaleFor(Vec2 screenSize) const {
    if (!scaleWithScreenSize) return 1;
    const Vec2 ref = referenceResolution;
    const bool usable = std::isfinite(ref.x) && std::isfinite(ref.y) && ref.x > 0 && ref.y > 0 &&
                        std::isfinite(screenSize.x) && std::isfinite(screenSize.y) &&
                        screenSize.x > 0 && screenSize.y > 0;
    if (!usable) return 1;
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    // Blending in log space keeps a 2x wider and 2x shorter screen at scale 1 for a
    // match of 0.5, where a linear blend would shrink it.
    const float logWidth = std::log2(screenSize.x / ref.x);
    const float logHeight = std::log2(screenSize.y / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::onEnable() {
    detail::enabledCanvases().push_back(this);
}

void Canvas::onDisable() {
    std::erase(detail::enabledCanvases(), this);
}

void Canvas::describe(TypeBuilder<Canvas>& b) {
    b.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("sortOrder", &Canvas::sortOrder);
}

} // namespace engine
