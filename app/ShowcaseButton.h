// ShowcaseButton: the showcase scene's button, which writes one log line when clicked.
#pragma once

#include "engine/core/Component.h"

namespace app {

// Stands in for the game's own interface until its menus exist: it shows that a click in the
// window reaches a component's operation through a scene binding.
class ShowcaseButton : public engine::Component {
  public:
    // Writes "Showcase button clicked".
    void Clicked();
};

// Registers ShowcaseButton with its operation; called by runApp.
void registerShowcaseComponents();

} // namespace app
