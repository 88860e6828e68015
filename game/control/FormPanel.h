// FormPanel: a panel of the HUD shown only while one form stands on the ground.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Every frame, after the timed sequences that change forms, `panel` is shown while the mission
// controller's current form is named `formName` and does not fly, and hidden otherwise (the robot's
// moves are the robot's alone, and no use in the air). Without the controller the panel stays as it
// is.
class FormPanel : public engine::Component {
  public:
    std::string formName;
    engine::Ref<engine::SceneObject> panel;

    void onLateUpdate() override;

    static void describe(engine::TypeBuilder<FormPanel>& b);
};
