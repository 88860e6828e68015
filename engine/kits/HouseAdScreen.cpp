// The house ad screen's rules for closing.
#include "engine/kits/HouseAdScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps one ad at a time as a kind and an opening time, and derives everything else from the `now`
// each caller passes, so no timer needs updating. The clock given to open() must therefore be the
// one given to the later queries.
HouseAdScreen::CloseResult HouseAdScreen::open(Kind kind, int placement, double now) {
    const CloseResult replaced =
        shown == Kind::RewardedVideo ? CloseResult::Skipped : CloseResult::Refused;
    shown = kind;
    shownPlacement = placement;
    openedAt = now;
    return replaced;
}

bool HouseAdScreen::canClose(double now) const {
    return shown != Kind::None && now - openedAt >= kCloseDelaySeconds;
}

int HouseAdScreen::secondsUntilClose(double now) const {
    if (shown == Kind::None) return 0;
    // Rounds up, so 0.5 seconds after opening the remaining 1.5 reads as 2, and 0 appears only
    // once canClose() agrees.
    return static_cast<int>(std::ceil(std::max(0.0, kCloseDelaySeconds - (now - openedAt))));
}

float HouseAdScreen::progress(double now) const {
    if (shown != Kind::RewardedVideo) return 0;
    return static_cast<float>(std::clamp((now - openedAt) / kRewardedVideoSeconds, 0.0, 1.0));
}

HouseAdScreen::CloseResult HouseAdScreen::close(double now) {
    if (!canClose(now)) return CloseResult::Refused;
    const Kind was = shown;
    // Only the kind is cleared; openedAt stays for the reward test below.
    shown = Kind::None;
    if (was == Kind::Interstitial) return CloseResult::Closed;
    return now - openedAt >= kRewardedVideoSeconds ? CloseResult::Rewarded : CloseResult::Skipped;
}

} // namespace engine
