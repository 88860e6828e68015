// Canvas: the root of a screen-space interface, scaled from the resolution it was laid out for.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace engine {

template <typename T> class TypeBuilder;

// Everything below a canvas is laid out in canvas units: the screen measures
// screenSize / scaleFor(screenSize) units. A canvas inside another canvas is
// laid out as one of its elements and takes the outer canvas's scale and order.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1280, 720}; // the screen size, in pixels, the layout was made for
    // 0 scales with the screen's width, 1 with its height, between the two blends them.
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreenSize = true; // false: one canvas unit is one pixel
    int sortOrder = 0;               // higher canvases draw on top and take the pointer first

    // Pixels per canvas unit; a bad reference resolution or screen size gives 1.
    float scaleFor(Vec2 screenSize) const;

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<Canvas>& b);
};

} // namespace engine
