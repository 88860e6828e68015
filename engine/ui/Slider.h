// Slider: a value between a minimum and a maximum, shown by a fill image and dragged by the
// pointer.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/CallBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename T> class TypeBuilder;
class Image;

// The value always lies in the range (a reversed range is read the other way
// round) and is a whole number when wholeNumbers is set. Dragging runs from the
// left edge of the slider's rectangle (the minimum) to its right edge.
class Slider : public Component {
  public:
    bool interactable = true;
    bool wholeNumbers = false;
    Ref<Image> fillImage; // its fill amount follows the value; may be unbound
    // Called when the value changes by setValue or a drag. A binding without an
    // argument to an operation taking a float receives the new value.
    std::vector<CallBinding> onValueChanged;

    float value() const { return current; }
    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    // 0..1 across the range (0 for an empty range).
    float normalizedValue() const;

    // Clamped (and rounded); runs onValueChanged when the value changes. NaN is ignored.
    void setValue(float v);
    void setNormalizedValue(float t);
    void setRange(float min, float max);
    void addValueChangedHandler(std::function<void(float)> handler);

    // Fields written by a scene file or a scenario. The written value is kept, so
    // that fields may arrive in any order: a range written later re-clamps it.
    void normalizeAfterValueWrite();
    void normalizeAfterRangeWrite();

    void onEnable() override;
    static void describe(TypeBuilder<Slider>& b);

  private:
    float clamped(float v) const;
    void notifyChanged();
    void updateFill();

    float minimum = 0;
    float maximum = 1;
    float current = 0;
    float requested = 0; // the last value written, before clamping
    std::vector<std::function<void(float)>> handlers;
};

} // namespace engine
