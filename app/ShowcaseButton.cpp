// The showcase button's operation and its registration.
#include "app/ShowcaseButton.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace app {

void ShowcaseButton::Clicked() {
    engine::logInfo("Showcase button clicked");
}

void registerShowcaseComponents() {
    engine::registry().add<ShowcaseButton>(
        "ShowcaseButton",
        [](engine::TypeBuilder<ShowcaseButton>& b) { b.op("Clicked", &ShowcaseButton::Clicked); });
}

} // namespace app
