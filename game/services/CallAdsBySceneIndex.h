// CallAdsBySceneIndex: shows an interstitial and a banner for its placement when its object comes
// on.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Each time its object is enabled, the wrapper's SceneIndex becomes sceneIndexToCall for every
// later request in the scene, then an interstitial and a fresh banner are asked for. Nothing is
// hidden again when the object goes.
class CallAdsBySceneIndex : public engine::Component {
  public:
    int32_t sceneIndexToCall = 0; // the placement index
    bool isMainMenu = false;      // read by no behaviour

    void onEnable() override;

    static void describe(engine::TypeBuilder<CallAdsBySceneIndex>& b);
};
