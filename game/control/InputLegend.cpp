// InputLegend: the legend that matches the player's device.
#include "game/control/InputLegend.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputState.h"
#include "game/mission/RoboTransformControler.h"

namespace {

// Chooses one legend in two steps, device first and then ground or flight, and passes all four
// through one helper that skips unset legends and those already in the right state.
void show(const engine::Ref<engine::SceneObject>& legend, bool isShown) {
    engine::SceneObject* o = legend.get();
    if (o && o->activeSelf() != isShown) o->setActive(isShown);
}

} // namespace

void InputLegend::onUpdate() {
    const bool hasPad = engine::input().isGamepadConnected();
    const engine::Ref<engine::SceneObject>& ground = hasPad ? padLegend : keysLegend;
    const engine::Ref<engine::SceneObject>& flight = hasPad ? padFlightLegend : keysFlightLegend;
    // The fallback stays with the device: a pad in flight without padFlightLegend gets padLegend,
    // not keysFlightLegend.
    const engine::Ref<engine::SceneObject>& shown =
        RoboTransformControler::flymode && flight ? flight : ground;
    // Objects are compared, not fields, so one object bound to two fields is not shown and hidden
    // in turn.
    for (const engine::Ref<engine::SceneObject>* legend :
         {&keysLegend, &padLegend, &keysFlightLegend, &padFlightLegend})
        show(*legend, legend->get() == shown.get());
}

void InputLegend::describe(engine::TypeBuilder<InputLegend>& b) {
    b.field("keysLegend", &InputLegend::keysLegend)
        .field("padLegend", &InputLegend::padLegend)
        .field("keysFlightLegend", &InputLegend::keysFlightLegend)
        .field("padFlightLegend", &InputLegend::padFlightLegend);
}
