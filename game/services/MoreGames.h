// MoreGames: a button that opens the ad service's more-apps address.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <typename T> class TypeBuilder;
} // namespace engine

// As RateUS, with MoreApps of the ad wrapper.
class MoreGames : public engine::Component {
  public:
    void onFirstRun() override;

    static void describe(engine::TypeBuilder<MoreGames>& b);

  private:
    engine::Ref<engine::Button> MoreAppsButton;
};
