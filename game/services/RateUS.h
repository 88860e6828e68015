// RateUS: a button that opens the ad service's rate-us address.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <typename T> class TypeBuilder;
} // namespace engine

// When it first runs, the button on its own object gets a click call of RateUs on the ad
// wrapper of that moment, for the life of the scene. Without a wrapper in the scene the button
// is left without it (ZorvantAds::Instance logs that).
class RateUS : public engine::Component {
  public:
    void onFirstRun() override;

    static void describe(engine::TypeBuilder<RateUS>& b);

  private:
    engine::Ref<engine::Button> RateUSButton;
};
