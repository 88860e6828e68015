// The tap at an element's centre, through the pointer routing's own search.
#include "game/control/detail/TapAt.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace controldetail {

// Goes from the element's place on screen to the control found there, so what is clicked may be
// another element lying over it. An inactive element ends the search early.
void tapAt(engine::SceneObject& element) {
    engine::World& world = element.world();
    auto* ui = world.findSystem<engine::UiSystem>();
    if (!ui || !element.getComponent<engine::RectTransform>() || !element.isActiveInScene()) return;
    const engine::Rect area = engine::resolveScreenRect(element, engine::overlay().screenSize());
    // The cast gives null both for no control and for one that is not a button, so neither is
    // clicked.
    auto* button = dynamic_cast<engine::Button*>(ui->controlAt(world, area.center()));
    if (button && button->canClick()) button->click();
}

} // namespace controldetail
