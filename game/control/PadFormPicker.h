// PadFormPicker: the frame round the current form's button, and the gamepad's way to the
// transformation buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// `highlight`, an element beside the buttons, marks the button of the form the player is in,
// whatever changed it (a tap, a key, the pad) and after a change that was refused. A gamepad has
// no seven spare buttons for the seven forms: the d-pad's left and right move the frame to
// another of `buttons` (no wrapping), its up presses that one as a tap on it would (so a lock
// cover over it answers with its message, and a hidden row does nothing); after the press, and
// once the form has changed, the frame is back on the current form.
class PadFormPicker : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> buttons; // in their order on screen
    std::vector<std::string> forms; // the form each of `buttons` asks for, in the same order
    engine::Ref<engine::SceneObject> highlight; // may be unset

    void onUpdate() override;

    static void describe(engine::TypeBuilder<PadFormPicker>& b);

  private:
    // The entry of `forms` the player is in now; -1 before the mission's controller runs.
    int currentForm() const;
    void placeHighlight();

    int chosen = 0;
    bool isChoosing = false; // the d-pad has moved the frame off the current form
    int lastForm = -1;
};
