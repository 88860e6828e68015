// PanelSwitch: the panel it names, or its own object, switched on or off.
#include "game/mission/PanelSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

engine::SceneObject& PanelSwitch::target() {
    return panel ? *panel : object();
}

void PanelSwitch::Show() {
    target().setActive(true);
}

void PanelSwitch::Hide() {
    target().setActive(false);
}

void PanelSwitch::describe(engine::TypeBuilder<PanelSwitch>& b) {
    b.field("panel", &PanelSwitch::panel)
        .op("Show", &PanelSwitch::Show)
        .op("Hide", &PanelSwitch::Hide);
}
