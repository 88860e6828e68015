// Drawing the house ads on the overlay: all of their look is in HouseAdDrawing.cpp.
#pragma once

#include <optional>

namespace engine {

class HouseAdScreen;
class Overlay;

struct HouseAdView {
    std::optional<int> banner;             // placement of the banner on screen, if any
    const HouseAdScreen* screen = nullptr; // the full-screen ad; never null
    double now = 0;                        // unscaled seconds
};

// Draws on top of what the overlay holds. True when the player pressed the close
// (skip, collect) button of the full-screen ad while it may close.
bool drawHouseAds(Overlay& overlay, const HouseAdView& view);

} // namespace engine
