// The headless advertising service: it records every call and shows nothing.
#pragma once

#include "engine/kits/AdService.h"

namespace engine {

// Rewarded videos end in the next frame, as if watched (or skipped) at once.
class RecordingAdService : public AdService {
  public:
    // How the next rewarded videos end (tests); Rewarded until changed.
    void setRewardedOutcome(RewardedOutcome outcome) { nextOutcome = outcome; }

  protected:
    void presentInterstitial(int) override {}
    void presentRewardedVideo(int placement, RewardedCallback done) override;

  private:
    RewardedOutcome nextOutcome = RewardedOutcome::Rewarded;
};

} // namespace engine
