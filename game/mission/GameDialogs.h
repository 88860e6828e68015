// GameDialogs: the mission dialogs component on the main camera, with the HUD controls group.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// The controls, the pause button and the timer background come and go as one
// group: hidden while the robot transforms or takes off and while a dialog is up.
class GameDialogs : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef btn_Paused;
    ObjectRef timebg;
    ObjectRef GameControls; // must hold the transformation and flight buttons
    ObjectRef rcccanvas;    // the car controller's driving panel

    void ShowUI();
    // Also hides the driving panel, which ShowUI leaves hidden.
    void ClearUI();

    static void describe(engine::TypeBuilder<GameDialogs>& b);
};
