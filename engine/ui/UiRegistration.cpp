// The interface components' registration, and the clamps applied to fields written by name.
#include "engine/ui/UiRegistration.h"

#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComposedSprite.h"
#include "engine/ui/DesktopOnly.h"
#include "engine/ui/DialogFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Scene files and scenarios write fields through the registry, past the setters;
// wrapping the field's writer keeps the same invariants (a clamped fill amount, a
// slider value inside its range) whichever way a value arrives.
template <typename T> void normalizeAfterWrite(std::string_view fieldName, void (T::*normalize)()) {
    for (FieldInfo& f : typeInfoOf<T>().fields) {
        if (f.name != fieldName) continue;
        f.set = [write = f.set, normalize](void* owner, size_t i, const Value& v) {
            if (!write(owner, i, v)) return false;
            (static_cast<T*>(static_cast<Component*>(owner))->*normalize)();
            return true;
        };
    }
}

} // namespace

void registerUiComponents() {
    if (registry().find("Canvas")) return;
    registry().add<Canvas>("Canvas", &Canvas::describe);
    registry().add<RectTransform>("RectTransform", &RectTransform::describe);
    registry().add<Text>("Text", &Text::describe);
    registry().add<Image>("Image", &Image::describe);
    registry().add<Button>("Button", &Button::describe);
    registry().add<Slider>("Slider", &Slider::describe);
    registry().add<ScrollText>("ScrollText", &ScrollText::describe);
    registry().add<KeyShortcut>("KeyShortcut", &KeyShortcut::describe);
    registry().add<DesktopOnly>("DesktopOnly", &DesktopOnly::describe);
    registry().add<ComposedSprite>("ComposedSprite", &ComposedSprite::describe);
    registry().add<DialogFocus>("DialogFocus", &DialogFocus::describe);

    normalizeAfterWrite<Image>("fillAmount", &Image::normalize);
    normalizeAfterWrite<Slider>("value", &Slider::normalizeAfterValueWrite);
    normalizeAfterWrite<Slider>("minValue", &Slider::normalizeAfterRangeWrite);
    normalizeAfterWrite<Slider>("maxValue", &Slider::normalizeAfterRangeWrite);
    normalizeAfterWrite<Slider>("wholeNumbers", &Slider::normalizeAfterRangeWrite);
}

} // namespace engine
