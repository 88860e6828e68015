// Drawing the house ads on the overlay: all of their look is in HouseAdDrawing.cpp.
#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

class HouseAdScreen;
class Overlay;

struct HouseAdView {
    std::optional<int> banner;             // placement of the banner on screen, if any
    const HouseAdScreen* screen = nullptr; // the full-screen ad; never null
    double now = 0;                        // unscaled seconds
};

// Draws on top of what the overlay holds.
void drawHouseAds(Overlay& overlay, const HouseAdView& view);

// Where the full-screen ad's close (skip, collect) button sits on a screen of `screen` pixels.
Rect houseAdCloseRect(Vec2 screen);

} // namespace engine
