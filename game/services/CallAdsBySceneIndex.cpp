// CallAdsBySceneIndex: the requests made when the trigger's object comes on.
#include "game/services/CallAdsBySceneIndex.h"

#include "engine/core/TypeBuilder.h"
#include "game/services/ZorvantAds.h"

// Stores the placement index in the wrapper before either request, because ShowInterstitial and
// ShowSmartBanner both read SceneIndex when they are called; without a wrapper in the loaded
// scenes nothing is requested.
void CallAdsBySceneIndex::onEnable() {
    ZorvantAds* ads = ZorvantAds::Instance();
    if (!ads) return;
    ads->SceneIndex = sceneIndexToCall;
    ads->ShowInterstitial();
    ads->ShowSmartBanner();
}

void CallAdsBySceneIndex::describe(engine::TypeBuilder<CallAdsBySceneIndex>& b) {
    b.field("sceneIndexToCall", &CallAdsBySceneIndex::sceneIndexToCall)
        .field("isMainMenu", &CallAdsBySceneIndex::isMainMenu);
}
