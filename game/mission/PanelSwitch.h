// PanelSwitch: shows or hides a panel of the interface from a button or from the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Show and Hide switch `panel`, or this component's own object when `panel` is left unbound (a
// dialog that something else opens carries one for itself).
class PanelSwitch : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> panel;

    void Show();
    void Hide();

    static void describe(engine::TypeBuilder<PanelSwitch>& b);

  private:
    engine::SceneObject& target();
};
