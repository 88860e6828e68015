// The desktop advertising service: records like the headless one and draws house ads
// through the overlay, a banner strip and full-screen interstitials and rewarded videos.
#pragma once

#include "engine/kits/AdService.h"
#include "engine/kits/HouseAdScreen.h"

namespace engine {

class DesktopAdService : public AdService {
  public:
    // While a full-screen ad is up, every input is its own: a tap on its close button, the back
    // key, Enter or the gamepad's A close it once it may close, and nothing reaches the game,
    // the closing tap or key included.
    void takeInput(InputState& input, Vec2 screen) override;
    void drawOverlay(Overlay& overlay) override;

    // The player's close (or skip, or collect) button; false while it may not close yet.
    bool closeFullScreenAd();
    const HouseAdScreen& screen() const { return fullScreen; }

  protected:
    void presentInterstitial(int placement) override;
    void presentRewardedVideo(int placement, RewardedCallback done) override;

  private:
    void finishVideo(HouseAdScreen::CloseResult result);

    HouseAdScreen fullScreen;
    RewardedCallback videoDone; // set while a rewarded video is up
};

} // namespace engine
