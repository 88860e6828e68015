// The advertising service the game asks for banners, interstitials, rewarded videos, native
// and icon ads by placement index, and for the store addresses of its rate and more-apps links.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/kits/ServiceResult.h"
#include "engine/math/Vec2.h"

namespace engine {

class InputState;
class Overlay;

enum class RewardedOutcome { Rewarded, Skipped };
// Runs once, on the main thread, in a later frame than the show call.
using RewardedCallback = std::function<void(RewardedOutcome outcome)>;

// Every call is appended to recordings().ads first, by the names of the scenario ad stream
// ("ShowBanner 3", "Initialize true", "HideBanner"); a call made to fail is followed by
// "Failed " and the same entry ("Failed ShowInterstitial 3"), its effect is skipped, and it
// returns the failure. Implementations differ only in how the ads are presented, so a
// windowed replay records what a headless run records.
class AdService {
  public:
    virtual ~AdService() = default;

    ServiceResult initialize(bool consent);
    ServiceResult showBanner(int placement);
    ServiceResult hideBanner();
    ServiceResult showInterstitial(int placement);
    // The stand-in loads at once: the placement is ready from the call on.
    ServiceResult requestRewardedVideo(int placement);
    ServiceValue<bool> isRewardedVideoReady(int placement);
    // Uses up the loaded video. Without one, `done` gets Skipped; a failed call never calls it.
    ServiceResult showRewardedVideo(int placement, RewardedCallback done);
    ServiceResult showNativeAd(int placement);
    ServiceResult hideNativeAd(int placement);
    ServiceResult showIconAd(int placement);
    ServiceResult hideIconAd(int placement);
    ServiceValue<std::string> getRateUsAddress();
    ServiceValue<std::string> getMoreAppsAddress();

    // What is on screen, as the calls left it.
    std::optional<int> bannerPlacement() const { return banner; }
    bool isNativeAdShown(int placement) const { return nativeAds.contains(placement); }
    bool isIconAdShown(int placement) const { return iconAds.contains(placement); }
    std::optional<bool> consent() const { return consentGiven; }

    // --- Making calls fail (settings and tests) -------------------------------------
    // A call name ("ShowInterstitial") or an entry ("ShowInterstitial 3"): every such call fails.
    void setFailingCalls(std::vector<std::string> calls) { failing = std::move(calls); }
    // Only the next matching call fails.
    void failNext(std::string call) { failingOnce.push_back(std::move(call)); }
    // Entries of the calls that failed, oldest first.
    const std::vector<std::string>& failedCalls() const { return failures; }

    // --- The frame (ServiceSystem) ---------------------------------------------------
    // Unscaled seconds since start, once a frame before the components run.
    virtual void update(double unscaledSeconds) { clock = unscaledSeconds; }
    // Right after the input latched, before anything else reads it: an ad on screen reads
    // the player's input and withholds all of it from the game (on a screen of `screen` pixels).
    virtual void takeInput(InputState&, Vec2) {}
    // The overlay pass, after the components drew: ads go on top.
    virtual void drawOverlay(Overlay&) {}

  protected:
    // Presentation, once the call is recorded and did not fail.
    virtual void presentInterstitial(int placement) = 0;
    // `done` is set; hand it to deliver() when the video ends.
    virtual void presentRewardedVideo(int placement, RewardedCallback done) = 0;
    // Queues `done` for the main thread's next frame.
    static void deliver(RewardedCallback done, RewardedOutcome outcome);
    double now() const { return clock; }

  private:
    // Records the entry; the failure when the call is set to fail.
    ServiceResult begin(const char* call, const std::string& entry);

    std::vector<std::string> failing;
    std::vector<std::string> failingOnce;
    std::vector<std::string> failures;
    std::optional<bool> consentGiven;
    std::optional<int> banner;
    std::set<int> readyVideos;
    std::set<int> nativeAds;
    std::set<int> iconAds;
    double clock = 0;
};

} // namespace engine
