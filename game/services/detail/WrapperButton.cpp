// WrapperButton: binding a link button to the ad wrapper of the moment.
#include "game/services/detail/WrapperButton.h"

#include "engine/core/Require.h"
#include "engine/ui/Button.h"
#include "game/services/ZorvantAds.h"

namespace services_detail {

engine::Button& bindToWrapper(engine::Component& link, std::string_view operation) {
    engine::Button& button = engine::requireComponent<engine::Button>(link.object());
    // A registered call rather than a closure: the call reads as missing once the wrapper is
    // gone, and scenarios find the button by the operation it calls.
    if (ZorvantAds* ads = ZorvantAds::Instance()) button.addClickCall(*ads, operation);
    return button;
}

} // namespace services_detail
