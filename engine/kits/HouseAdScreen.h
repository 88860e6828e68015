// The full-screen house ad on the desktop: which one is up, since when, and when the player may
// close it.
#pragma once

#include <optional>

namespace engine {

class HouseAdScreen {
  public:
    enum class Kind { None, Interstitial, RewardedVideo };
    enum class CloseResult { Refused, Closed, Skipped, Rewarded };

    // Unscaled seconds: the player cannot dismiss an ad by reflex, nor by pausing the game.
    static constexpr double kCloseDelaySeconds = 2;
    static constexpr double kRewardedVideoSeconds = 5;

    // Opening one replaces what was up; replacing a rewarded video skips it, which the
    // caller learns from the result (Skipped, or Refused when none was up).
    CloseResult open(Kind kind, int placement, double now);
    // Closed for an interstitial; for a rewarded video, Rewarded once it has run its
    // length, Skipped before. Refused (and it stays) before kCloseDelaySeconds.
    CloseResult close(double now);

    Kind kind() const { return shown; }
    int placement() const { return shownPlacement; }
    bool canClose(double now) const;
    // Whole seconds the close button still waits, for its label (0 once it may close).
    int secondsUntilClose(double now) const;
    // How much of a rewarded video has run, 0..1.
    float progress(double now) const;

  private:
    Kind shown = Kind::None;
    int shownPlacement = 0;
    double openedAt = 0;
};

} // namespace engine
