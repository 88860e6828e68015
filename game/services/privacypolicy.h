// privacypolicy: the in-game privacy policy panel, opened and closed by two buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Open: the text and its close button shown, the open button hidden; closed the other way
// round. The scene files decide which it starts as.
class privacypolicy : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> scrollview; // the panel with the policy text
    engine::Ref<engine::SceneObject> crossbt;    // its close button
    engine::Ref<engine::SceneObject> privacyButton;

    void OnPrivacyButtonClicked();
    void OnExitButtonClicked();

    static void describe(engine::TypeBuilder<privacypolicy>& b);
};
