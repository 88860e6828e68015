// The look of the house ads: a banner strip at the bottom, a full-screen page with a close button.
#include "engine/kits/HouseAdDrawing.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/kits/HouseAdScreen.h"
#include "engine/ui/Overlay.h"

namespace engine {
namespace {

// Paints the house ads on the overlay in immediate fashion, keeping no state of its own between
// frames. drawHouseAds picks one of two looks: while the ad screen shows something it draws the
// full page, otherwise the banner strip if one is placed. The page asks the ad screen for
// progress, countdown and permission to close, all at the same `now`, so that bar, label and
// button colour agree within a frame.
const Color kBannerColor{0.08f, 0.22f, 0.42f, 0.95f};
const Color kPageColor{0.05f, 0.08f, 0.14f, 1.0f};
const Color kAccent{1.0f, 0.72f, 0.12f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kMuted{0.6f, 0.65f, 0.72f, 1.0f};
const Color kWaitingButton{0.25f, 0.27f, 0.3f, 0.9f};
const Color kBarBack{0.2f, 0.22f, 0.26f, 1.0f};

void drawBanner(Overlay& overlay, Vec2 screen) {
    // Nine percent of the height, but at least 50 pixels: 97.2 on a screen 1080 high, 50 on one
    // 480 high.
    const float height = std::max(50.0f, screen.y * 0.09f);
    const Rect strip{0, screen.y - height, screen.x, height};
    overlay.drawTexture(strip, kBannerColor);
    overlay.drawText(strip, "ROBOCITY  -  one robot, seven forms, twenty city missions",
                     height * 0.38f, kWhite, TextAlignment::MiddleCenter);
}

// The page only draws: the service takes the player's taps and keys before the frame runs.
void drawFullScreen(Overlay& overlay, Vec2 screen, const HouseAdScreen& page, double now) {
    const bool isVideo = page.kind() == HouseAdScreen::Kind::RewardedVideo;
    const float progress = page.progress(now);
    const Rect closeRect = houseAdCloseRect(screen);
    // Progress reaches 1 at the moment close() starts to answer Rewarded, so the label promises
    // the reward only when closing would give it.
    const char* closeLabel = !isVideo ? "Close" : progress >= 1 ? "Collect reward" : "Skip";
    const bool mayClose = page.canClose(now);

    const Rect whole{0, 0, screen.x, screen.y};
    // Opaque and drawn first, so it hides what the overlay already holds and the rest of the page
    // lands on top.
    overlay.drawTexture(whole, kPageColor);
    overlay.drawText({0, screen.y * 0.28f, screen.x, screen.y * 0.16f}, "ROBOCITY",
                     screen.y * 0.12f, kAccent, TextAlignment::MiddleCenter);
    overlay.drawText({0, screen.y * 0.46f, screen.x, screen.y * 0.08f},
                     isVideo ? "Watch to the end for your reward"
                             : "Transform, fly and fight through the city",
                     screen.y * 0.045f, kWhite, TextAlignment::MiddleCenter);
    if (isVideo) {
        // Centred, with a fifth of the width free on either side. On a screen 1000 wide the track
        // runs from 200 to 800, and at half progress the fill covers 300 pixels.
        const Rect bar{screen.x * 0.2f, screen.y * 0.62f, screen.x * 0.6f, 14};
        overlay.drawTexture(bar, kBarBack);
        overlay.drawTexture({bar.x, bar.y, bar.width * progress, bar.height}, kAccent);
    }
    overlay.drawText({0, screen.y - 48, screen.x, 32},
                     cat("House ad - placement ", page.placement()), 18, kMuted,
                     TextAlignment::MiddleCenter);

    overlay.drawTexture(closeRect, mayClose ? kBannerColor : kWaitingButton);
    const std::string label =
        mayClose ? std::string(closeLabel)
                 : cat(isVideo ? "Skip in " : "Close in ", page.secondsUntilClose(now));
    overlay.drawText(closeRect, label, 24, mayClose ? kWhite : kMuted, TextAlignment::MiddleCenter);
}

} // namespace

Rect houseAdCloseRect(Vec2 screen) {
    // Leaves 24 pixels free at the top and right edges (200 - 176). The drawn button uses this
    // rectangle, so a tap test must use it too.
    return {screen.x - 200, 24, 176, 56};
}

void drawHouseAds(Overlay& overlay, const HouseAdView& view) {
    const Vec2 screen = overlay.screenSize();
    // A full-screen ad suppresses the banner, which returns by itself once the page closes.
    if (view.screen->kind() != HouseAdScreen::Kind::None) {
        drawFullScreen(overlay, screen, *view.screen, view.now);
        return;
    }
    if (view.banner) drawBanner(overlay, screen);
}

} // namespace engine
