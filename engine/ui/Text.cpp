// Registering Text's fields.
#include "engine/ui/Text.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

// Binds the label's fields by name; registration attaches no normalizer to them, so readers must
// cope with values such as a negative fontSize.
void Text::describe(TypeBuilder<Text>& b) {
    b.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("shrinkToFit", &Text::shrinkToFit);
}

} // namespace engine
