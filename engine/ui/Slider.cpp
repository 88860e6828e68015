// Slider clamping, rounding, change notification and its fill image.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace engine {

// Keeps a slider's value inside its range and passes each change on to the fill image, the
// bindings and the handlers. Code goes through setValue, which clamps, stores, updates the fill
// and then notifies; writes by field name go through the two normalize methods, which clamp and
// update the fill but notify nobody. Both paths share the requested value, from which a later
// range write works out the current one again.
float Slider::clamped(float v) const {
    const float a = std::isfinite(minimum) ? minimum : 0.0f;
    const float b = std::isfinite(maximum) ? maximum : a;
    const float lo = std::min(a, b), hi = std::max(a, b);
    float result = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    // Rounding can step past a fractional bound, as 2.6 rounds to 3 in a range of 0 to 2.6, so the
    // result is clamped again.
    if (wholeNumbers) result = std::clamp(std::round(result), lo, hi);
    return result;
}

float Slider::normalizedValue() const {
    // The infinities land on the two ends, with the same rounding that the current value gets.
    const float lo = clamped(-INFINITY), hi = clamped(INFINITY);
    if (!(hi > lo)) return 0;
    const float t = (current - lo) / (hi - lo);
    // A reversed range counts from its upper end: with minimum 10 and maximum 0, a value of 2
    // gives 1 - 0.2 = 0.8.
    return minimum <= maximum ? t : 1 - t;
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    const float next = clamped(v);
    // Holds the clamped value, unlike a write by name: after setValue(5) in 0..1, raising the
    // maximum to 10 leaves the value at 1.
    requested = next;
    const bool changed = next != current;
    current = next;
    // Also when unchanged: the range, or the fill image itself, may be new.
    updateFill();
    // Comes last because a listener may set the value again or destroy this slider.
    if (changed) notifyChanged();
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    t = std::clamp(t, 0.0f, 1.0f);
    const float from = std::isfinite(minimum) ? minimum : 0.0f;
    const float to = std::isfinite(maximum) ? maximum : from;
    // Needs no swap for a reversed range: from 10 to 0, a t of 0.25 gives 7.5.
    setValue(from + (to - from) * t);
}

// May notify, as the old value is set again under the new range. Narrowing 0..10 to 0..5 turns 8
// into 5, and widening it again keeps 5.
void Slider::setRange(float min, float max) {
    minimum = min;
    maximum = max;
    setValue(current);
}

void Slider::addValueChangedHandler(std::function<void(float)> handler) {
    if (handler) handlers.push_back(std::move(handler));
}

// The field writer has just put the raw value in current. With the range 0..1, a written 5 is kept
// as requested and shows as 1; a maximum of 10 written later brings back 5.
void Slider::normalizeAfterValueWrite() {
    requested = current;
    current = clamped(requested);
    updateFill();
}

void Slider::normalizeAfterRangeWrite() {
    current = clamped(requested);
    updateFill();
}

void Slider::onEnable() {
    updateFill();
}

void Slider::updateFill() {
    if (Image* fill = fillImage.get()) fill->setFillAmount(normalizedValue());
}

// Listeners may edit the lists or destroy the slider. The counts are taken first, so listeners
// added meanwhile wait for the next change, and the handle is copied so that the check after each
// call reads no member of a destroyed slider.
void Slider::notifyChanged() {
    const ComponentHandle self = handle();
    const size_t bindingCount = onValueChanged.size();
    for (size_t i = 0; i < bindingCount && i < onValueChanged.size(); ++i) {
        // A copy, so filling in the argument leaves the stored binding without one for the next
        // change.
        CallBinding call = onValueChanged[i];
        if (std::holds_alternative<std::monostate>(call.argument)) {
            const TypeInfo* type = registry().find(call.component);
            const OperationInfo* op = type ? type->findOperation(call.operation) : nullptr;
            if (op && op->params.size() == 1 && op->singleKind() == ArgKind::Float)
                call.argument = current;
        }
        call.invoke();
        if (componentTable().resolve(self.handle) != this) return;
    }
    const size_t handlerCount = handlers.size();
    for (size_t i = 0; i < handlerCount && i < handlers.size(); ++i) {
        // The copy keeps the running function alive if the handler list changes under it. The
        // value is read afresh for each handler, so later ones see what an earlier one set.
        const std::function<void(float)> handler = handlers[i];
        const float v = current;
        world().guard(this, "value changed handler", [&] { handler(v); });
        if (componentTable().resolve(self.handle) != this) return;
    }
}

// registerUiComponents finds the value, range and wholeNumbers fields by these names to attach
// their clamping; a renamed field would silently lose it.
void Slider::describe(TypeBuilder<Slider>& b) {
    b.field("interactable", &Slider::interactable)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("minValue", &Slider::minimum)
        .field("maxValue", &Slider::maximum)
        .field("value", &Slider::current)
        .field("fillImage", &Slider::fillImage)
        .field("onValueChanged", &Slider::onValueChanged);
}

} // namespace engine
