// ZorvantAds: the advertising wrapper every ad request of the game goes through.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/kits/ServiceResult.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// One wrapper a scene: the first created registers itself, a later one in the same scenes
// destroys its own object. Each request names the placement SceneIndex (the scene's build
// index from its first run on, until a CallAdsBySceneIndex changes it). A failure of the ad
// service is written as an error line and the request ends there; the caller never sees it,
// but for IsRewardedVideoAvailable. The banner belongs to the scene that showed it: the registered
// wrapper hides it when it goes with its scene.
class ZorvantAds : public engine::Component {
  public:
    // The registered wrapper, found in the loaded scenes when none is registered; null when the
    // loaded scenes hold none (the request is then skipped: Instance writes one log line saying
    // so).
    static ZorvantAds* Instance();

    bool userConsent = false; // handed to the service when it is initialised
    int32_t SceneIndex = 0;

    void ShowSmartBanner(); // hides the banner, then shows one for SceneIndex
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void LoadRewardedVideo();
    // The service's answer, or its failure for the caller to handle.
    engine::ServiceValue<bool> IsRewardedVideoAvailable();
    // The service places native and icon ads itself: the objects are the places the scene
    // offers, and may be null.
    void ShowNativeAd(engine::SceneObject* nativePanel);
    void HideNativeAd();
    void ShowAdIcon(engine::SceneObject* adIcon);
    void HideAdIcon(engine::SceneObject* adIcon);
    // For the placement given; SceneIndex is left as it is.
    void MoreAppsShowAdIcon(engine::SceneObject* adIcon, int32_t sceneIndex);
    void MoreAppsHideAdIcon(engine::SceneObject* adIcon, int32_t sceneIndex);
    void RateUs();   // opens the service's rate-us address
    void MoreApps(); // opens the service's more-apps address
    // Initialises the service with userConsent, preloads a rewarded video, hides the banner.
    void initializeAds();
    void onRewardedVideoCompleted();

    void onCreate() override;
    void onFirstRun() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<ZorvantAds>& b);

  private:
    static engine::Ref<ZorvantAds> _instance;
};
