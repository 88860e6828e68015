// FormPanel: the panel shown with its form on the ground.
#include "game/control/FormPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/mission/RoboTransformControler.h"

// Works out afresh each frame whether the panel belongs on screen, from the controller's current
// form and the shared flight flag, so no event has to announce a change.
void FormPanel::onLateUpdate() {
    engine::SceneObject* shown = panel.get();
    engine::SceneObject* controls = world().findByTag("controls");
    auto* controller = controls ? controls->getComponent<RoboTransformControler>() : nullptr;
    if (!shown || !controller) return;
    const engine::SceneObject* form = controller->getcurrent_objplayer().get();
    // With no current form yet this is false, so the panel is hidden, not left alone.
    const bool isShown =
        form && form->activeSelf() && form->name() == formName && !RoboTransformControler::flymode;
    if (shown->activeSelf() != isShown) shown->setActive(isShown);
}

void FormPanel::describe(engine::TypeBuilder<FormPanel>& b) {
    b.field("formName", &FormPanel::formName).field("panel", &FormPanel::panel);
}
