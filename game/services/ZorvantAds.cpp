// ZorvantAds: the single wrapper's registration and its requests to the ad service.
#include "game/services/ZorvantAds.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/AdService.h"
#include "engine/kits/AddressOpener.h"
#include "engine/kits/Services.h"

engine::Ref<ZorvantAds> ZorvantAds::_instance;

namespace {

// A failed call's message goes to the log as an error; the request stops there.
bool succeeded(const engine::ServiceResult& result) {
    if (result.isOk()) return true;
    engine::logError(result.error);
    return false;
}

} // namespace

ZorvantAds* ZorvantAds::Instance() {
    if (!_instance) {
        if (engine::World* world = engine::runningWorld())
            _instance =
                static_cast<ZorvantAds*>(world->findComponent(engine::typeInfoOf<ZorvantAds>()));
    }
    if (!_instance) {
        engine::logInfo(
            "ZorvantAds: no ad wrapper in the loaded scenes; the ad request is skipped");
        return nullptr;
    }
    return _instance.get();
}

void ZorvantAds::onCreate() {
    if (!_instance) {
        _instance = this;
        return;
    }
    if (&_instance->object() == &object()) return;
    // Destruction lands at the end of the frame; disabled now, the duplicate never starts the
    // service again before it goes.
    setEnabled(false);
    world().destroy(object());
}

void ZorvantAds::onFirstRun() {
    engine::logInfo("ZorvantAds: advertising through the ad mediation service");
    const engine::SceneInfo* scene = world().sceneInfo(world().activeScene());
    SceneIndex = scene ? scene->buildIndex : -1;
    initializeAds();
}

void ZorvantAds::onDestroy() {
    // Only the scenes that advertise carry a wrapper: the screens after a won mission have none,
    // and would otherwise keep the success dialog's banner under their bottom row.
    if (_instance.get() != this || !engine::ads().bannerPlacement()) return;
    HideBanner();
}

void ZorvantAds::ShowSmartBanner() {
    if (!succeeded(engine::ads().hideBanner())) return;
    engine::logInfo("ShowSmartBanner");
    succeeded(engine::ads().showBanner(SceneIndex));
}

void ZorvantAds::HideBanner() {
    engine::logInfo("HideBanner");
    succeeded(engine::ads().hideBanner());
}

void ZorvantAds::ShowInterstitial() {
    engine::logInfo("ShowInterstitial");
    succeeded(engine::ads().showInterstitial(SceneIndex));
}

void ZorvantAds::ShowRewardedVideo() {
    engine::logInfo("ShowRewardedVideo");
    // The wrapper listens to none of the service's events, the video's end included.
    succeeded(engine::ads().showRewardedVideo(SceneIndex, nullptr));
}

void ZorvantAds::LoadRewardedVideo() {
    engine::logInfo("ShowRewardedVideo");
    succeeded(engine::ads().requestRewardedVideo(SceneIndex));
}

engine::ServiceValue<bool> ZorvantAds::IsRewardedVideoAvailable() {
    engine::logInfo("IsRewardedVideoAvailable");
    return engine::ads().isRewardedVideoReady(SceneIndex);
}

void ZorvantAds::ShowNativeAd(engine::SceneObject*) {
    engine::logInfo("ShowNativeAd");
    succeeded(engine::ads().showNativeAd(SceneIndex));
}

void ZorvantAds::HideNativeAd() {
    engine::logInfo("HideNativeAd");
    succeeded(engine::ads().hideNativeAd(SceneIndex));
}

void ZorvantAds::ShowAdIcon(engine::SceneObject*) {
    engine::logInfo("ShowAdIcon");
    succeeded(engine::ads().showIconAd(SceneIndex));
}

void ZorvantAds::HideAdIcon(engine::SceneObject*) {
    engine::logInfo("HideAdIcon");
    succeeded(engine::ads().hideIconAd(SceneIndex));
}

void ZorvantAds::MoreAppsShowAdIcon(engine::SceneObject*, int32_t sceneIndex) {
    engine::logInfo("MoreAppsShowAdIcon");
    succeeded(engine::ads().showIconAd(sceneIndex));
}

void ZorvantAds::MoreAppsHideAdIcon(engine::SceneObject*, int32_t sceneIndex) {
    engine::logInfo("MoreAppsHideAdIcon");
    succeeded(engine::ads().hideIconAd(sceneIndex));
}

// The address opener writes its own error line for an address it refuses or cannot open.
void ZorvantAds::RateUs() {
    const engine::ServiceValue<std::string> address = engine::ads().getRateUsAddress();
    if (!address.isOk()) {
        engine::logError(address.error);
        return;
    }
    if (engine::addressOpener().open(address.value).isOk()) engine::logInfo("RateUs");
}

void ZorvantAds::MoreApps() {
    engine::logInfo("MoreApps");
    const engine::ServiceValue<std::string> address = engine::ads().getMoreAppsAddress();
    if (!address.isOk()) {
        engine::logError(address.error);
        return;
    }
    engine::addressOpener().open(address.value);
}

void ZorvantAds::initializeAds() {
    if (!succeeded(engine::ads().initialize(userConsent))) return;
    if (!succeeded(engine::ads().requestRewardedVideo(SceneIndex))) return;
    HideBanner();
}

void ZorvantAds::onRewardedVideoCompleted() {
    engine::logInfo("onRewardedVideoCompleted");
}

void ZorvantAds::describe(engine::TypeBuilder<ZorvantAds>& b) {
    b.field("userConsent", &ZorvantAds::userConsent)
        .privateField("SceneIndex", &ZorvantAds::SceneIndex)
        .staticField("_instance", &ZorvantAds::_instance)
        .op("ShowSmartBanner", &ZorvantAds::ShowSmartBanner)
        .op("HideBanner", &ZorvantAds::HideBanner)
        .op("ShowInterstitial", &ZorvantAds::ShowInterstitial)
        .op("ShowRewardedVideo", &ZorvantAds::ShowRewardedVideo)
        .op("LoadRewardedVideo", &ZorvantAds::LoadRewardedVideo)
        .op("ShowNativeAd", &ZorvantAds::ShowNativeAd)
        .op("HideNativeAd", &ZorvantAds::HideNativeAd)
        .op("ShowAdIcon", &ZorvantAds::ShowAdIcon)
        .op("HideAdIcon", &ZorvantAds::HideAdIcon)
        .op("RateUs", &ZorvantAds::RateUs)
        .op("MoreApps", &ZorvantAds::MoreApps)
        .op("initializeAds", &ZorvantAds::initializeAds)
        .op("onRewardedVideoCompleted", &ZorvantAds::onRewardedVideoCompleted);
}
