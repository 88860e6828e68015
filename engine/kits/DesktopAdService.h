// The desktop advertising service: records like the headless one and draws house ads
// through the overlay, a banner strip and full-screen interstitials and rewarded videos.
#pragma once

#include "engine/kits/AdService.h"
#include "engine/kits/HouseAdScreen.h"

namespace engine {

class DesktopAdService : public AdService {
  public:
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
