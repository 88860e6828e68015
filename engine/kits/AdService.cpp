// The advertising service's calls: record, apply the failure rules, keep what is on screen.
#include "engine/kits/AdService.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/kits/MainThreadQueue.h"
#include "engine/kits/StoreAddresses.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

std::string withPlacement(const char* call, int placement) {
    return cat(call, " ", placement);
}

// A rule without a placement hits the call at every placement: "ShowBanner" matches both
// "ShowBanner 3" and "ShowBanner 4", while "ShowBanner 3" matches that entry alone. The comparison
// is exact, so case and spacing count.
bool matches(const std::string& rule, const char* call, const std::string& entry) {
    return rule == call || rule == entry;
}

} // namespace

// The public calls below run this first and change their own state only when it returns ok, so a
// failed call leaves the banner, the sets and the consent as they were.
ServiceResult AdService::begin(const char* call, const std::string& entry) {
    recordings().ads.push_back(entry);
    bool fails = std::any_of(failing.begin(), failing.end(),
                             [&](const std::string& r) { return matches(r, call, entry); });
    // Searched even when a standing rule already fails the call, so one call can use up a one-time
    // rule as well. Only the first match is erased: the same rule queued twice fails two calls.
    const auto once = std::find_if(failingOnce.begin(), failingOnce.end(),
                                   [&](const std::string& r) { return matches(r, call, entry); });
    if (once != failingOnce.end()) {
        failingOnce.erase(once);
        fails = true;
    }
    if (!fails) return ServiceResult::ok();
    // The plain entry is already in the stream, so a failure reads "ShowBanner 3", then "Failed
    // ShowBanner 3". The failures list keeps the entry without the prefix.
    recordings().ads.push_back("Failed " + entry);
    failures.push_back(entry);
    return ServiceResult::failed(cat("the ad service failed ", entry, " (set to fail)"));
}

// Posting instead of calling keeps `done` from running inside the show call that is still on the
// stack. It must not be empty, because calling an empty std::function throws.
void AdService::deliver(RewardedCallback done, RewardedOutcome outcome) {
    mainThreadQueue().post([done = std::move(done), outcome] { done(outcome); },
                           "rewarded video callback");
}

ServiceResult AdService::initialize(bool consentValue) {
    ServiceResult r = begin("Initialize", cat("Initialize ", consentValue ? "true" : "false"));
    // Consent stays unset until an initialize succeeds; a later failed one keeps the earlier
    // answer.
    if (r.isOk()) consentGiven = consentValue;
    return r;
}

ServiceResult AdService::showBanner(int placement) {
    ServiceResult r = begin("ShowBanner", withPlacement("ShowBanner", placement));
    // There is one banner slot: showing placement 5 while 3 is up replaces 3.
    if (r.isOk()) banner = placement;
    return r;
}

ServiceResult AdService::hideBanner() {
    ServiceResult r = begin("HideBanner", "HideBanner");
    if (r.isOk()) banner.reset();
    return r;
}

ServiceResult AdService::showInterstitial(int placement) {
    ServiceResult r = begin("ShowInterstitial", withPlacement("ShowInterstitial", placement));
    if (r.isOk()) presentInterstitial(placement);
    return r;
}

ServiceResult AdService::requestRewardedVideo(int placement) {
    ServiceResult r =
        begin("RequestRewardedVideo", withPlacement("RequestRewardedVideo", placement));
    // A set holds each placement once, so two requests before a show still give one video.
    if (r.isOk()) readyVideos.insert(placement);
    return r;
}

ServiceValue<bool> AdService::isRewardedVideoReady(int placement) {
    ServiceResult r =
        begin("IsRewardedVideoReady", withPlacement("IsRewardedVideoReady", placement));
    // A failed call also reads false, but carries its error, which tells it apart from a video
    // that is not ready.
    return {r.isOk() && readyVideos.contains(placement), r.error};
}

ServiceResult AdService::showRewardedVideo(int placement, RewardedCallback done) {
    ServiceResult r = begin("ShowRewardedVideo", withPlacement("ShowRewardedVideo", placement));
    if (!r.isOk()) return r;
    // An empty callback becomes one that does nothing, so both paths below can rely on it being
    // callable.
    if (!done) done = [](RewardedOutcome) {};
    // erase returns how many entries it removed, so this tests for the video and uses it up in one
    // step. A second show without a new request lands here.
    if (readyVideos.erase(placement) == 0) {
        logInfo(cat("ads: no rewarded video is ready for placement ", placement));
        deliver(std::move(done), RewardedOutcome::Skipped);
        return r;
    }
    presentRewardedVideo(placement, std::move(done));
    return r;
}

ServiceResult AdService::showNativeAd(int placement) {
    ServiceResult r = begin("ShowNativeAd", withPlacement("ShowNativeAd", placement));
    if (r.isOk()) nativeAds.insert(placement);
    return r;
}

ServiceResult AdService::hideNativeAd(int placement) {
    ServiceResult r = begin("HideNativeAd", withPlacement("HideNativeAd", placement));
    // Hiding a placement that is not shown erases nothing and still returns ok.
    if (r.isOk()) nativeAds.erase(placement);
    return r;
}

ServiceResult AdService::showIconAd(int placement) {
    ServiceResult r = begin("ShowIconAd", withPlacement("ShowIconAd", placement));
    if (r.isOk()) iconAds.insert(placement);
    return r;
}

ServiceResult AdService::hideIconAd(int placement) {
    ServiceResult r = begin("HideIconAd", withPlacement("HideIconAd", placement));
    if (r.isOk()) iconAds.erase(placement);
    return r;
}

ServiceValue<std::string> AdService::getRateUsAddress() {
    ServiceResult r = begin("GetRateUsAddress", "GetRateUsAddress");
    if (!r.isOk()) return {{}, r.error};
    return {storeProductAddress(settings()), {}};
}

ServiceValue<std::string> AdService::getMoreAppsAddress() {
    ServiceResult r = begin("GetMoreAppsAddress", "GetMoreAppsAddress");
    if (!r.isOk()) return {{}, r.error};
    return {storeDeveloperAddress(settings()), {}};
}

} // namespace engine
