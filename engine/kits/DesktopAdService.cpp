// The desktop advertising service: opening and closing the house ads.
#include "engine/kits/DesktopAdService.h"

#include "engine/input/InputState.h"
#include "engine/kits/HouseAdDrawing.h"

namespace engine {

// Opens and closes full-screen house ads and tells the game how a rewarded video ended. Opening
// and closing both yield a CloseResult that passes through here, where the waiting callback is
// delivered at most once and then cleared.
void DesktopAdService::finishVideo(HouseAdScreen::CloseResult result) {
    if (!videoDone) return;
    if (result == HouseAdScreen::CloseResult::Rewarded)
        deliver(std::move(videoDone), RewardedOutcome::Rewarded);
    else if (result == HouseAdScreen::CloseResult::Skipped)
        deliver(std::move(videoDone), RewardedOutcome::Skipped);
    videoDone = nullptr;
}

void DesktopAdService::presentInterstitial(int placement) {
    finishVideo(fullScreen.open(HouseAdScreen::Kind::Interstitial, placement, now()));
}

void DesktopAdService::presentRewardedVideo(int placement, RewardedCallback done) {
    finishVideo(fullScreen.open(HouseAdScreen::Kind::RewardedVideo, placement, now()));
    // Stored after finishVideo, which settles and clears the previous callback; the other order
    // would lose this one.
    videoDone = std::move(done);
}

bool DesktopAdService::closeFullScreenAd() {
    const HouseAdScreen::CloseResult result = fullScreen.close(now());
    // A refused close leaves videoDone in place for a later attempt.
    if (result == HouseAdScreen::CloseResult::Refused) return false;
    finishVideo(result);
    return true;
}

void DesktopAdService::takeInput(InputState& input, Vec2 screen) {
    if (fullScreen.kind() == HouseAdScreen::Kind::None) return;
    const Rect close = houseAdCloseRect(screen);
    bool closing = input.backWentDown() || input.keyWentDown(Key::Enter) ||
                   input.gamepadWentDown(GamepadButton::A);
    for (const PointerEvent& e : input.pointerEvents()) {
        // Press and release must both fall on the button, so a finger that slides onto it closes
        // nothing.
        closing |= e.phase == PointerPhase::Up && close.contains(e.position) &&
                   close.contains(e.downPosition);
    }
    if (closing) closeFullScreenAd();
    // Comes after the checks above, which still need the input, and runs even when the ad has just
    // closed.
    input.withholdAll();
}

void DesktopAdService::drawOverlay(Overlay& overlay) {
    drawHouseAds(overlay, {bannerPlacement(), &fullScreen, now()});
}

} // namespace engine
