// Registering RectTransform's fields.
#include "engine/ui/RectTransform.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

// Binds the layout fields to the names they are registered under; registration adds no normalizing
// step for them, so layout reads values as they were written.
void RectTransform::describe(TypeBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace engine
