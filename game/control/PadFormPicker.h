// PadFormPicker: the gamepad's way to the transformation buttons, one chosen at a time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// A gamepad has no seven spare buttons for the seven forms: the d-pad's left and right
// choose one of `buttons` (no wrapping), its up presses it as a tap on it would (so a
// lock cover over it answers with its message, and a hidden row does nothing). While a
// gamepad is connected `highlight`, an element beside the buttons, is shown over the
// chosen one; without one it is hidden and the pad's d-pad still works.
class PadFormPicker : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> buttons; // in their order on screen
    engine::Ref<engine::SceneObject> highlight;            // may be unset

    void onUpdate() override;

    static void describe(engine::TypeBuilder<PadFormPicker>& b);

  private:
    void placeHighlight();

    int chosen = 0;
};
