// InputLegend: the legend that matches the player's device.
#include "game/control/InputLegend.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputState.h"

namespace {

void show(const engine::Ref<engine::SceneObject>& legend, bool isShown) {
    engine::SceneObject* o = legend.get();
    if (o && o->activeSelf() != isShown) o->setActive(isShown);
}

} // namespace

void InputLegend::onUpdate() {
    const bool hasPad = engine::input().isGamepadConnected();
    show(keysLegend, !hasPad);
    show(padLegend, hasPad);
}

void InputLegend::describe(engine::TypeBuilder<InputLegend>& b) {
    b.field("keysLegend", &InputLegend::keysLegend).field("padLegend", &InputLegend::padLegend);
}
