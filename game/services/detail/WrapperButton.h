// WrapperButton: a link button's click bound to an operation of the scene's ad wrapper.
#pragma once

#include <string_view>

namespace engine {
class Button;
class Component;
} // namespace engine

namespace services_detail {

// The Button on `link`'s own object (raises the engine's missing-reference error when there is
// none) gets a click call of `operation` on the ad wrapper found now; without a wrapper it gets
// nothing. Returns the button.
engine::Button& bindToWrapper(engine::Component& link, std::string_view operation);

} // namespace services_detail
