// Image's fill amount and fields.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

// Keeps the fill inside 0..1 through one setter, which normalize also runs on the value already
// stored.
void Image::setFillAmount(float amount) {
    // NaN is tested first because clamp's comparisons with it are false and would hand it back.
    fill = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::normalize() {
    setFillAmount(fill);
}

void Image::describe(TypeBuilder<Image>& b) {
    b.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fill)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget)
        .field("cornerRadius", &Image::cornerRadius)
        .field("outlineWidth", &Image::outlineWidth)
        .field("outlineColor", &Image::outlineColor);
}

} // namespace engine
