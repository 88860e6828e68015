// ScrollText: a long text in a panel that the pointer drags up and down.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

template <typename T> class TypeBuilder;

// The text is laid out at the panel's width and clipped to the panel; the scroll
// offset (canvas units, 0 = the top line at the top) moves it up. Without font
// metrics at hand, the content height is estimated from the line breaks and an
// average glyph width, which is enough to keep the offset within the text.
class ScrollText : public Component {
  public:
    std::string text; // UTF-8
    int fontSize = 14;
    Color color{0.2f, 0.2f, 0.2f, 1};

    // 0 or more; a bad value written by name reads as 0.
    float scrollOffset() const { return std::isfinite(offset) && offset > 0 ? offset : 0.0f; }
    // Moves the text by `delta` units (positive shows later lines), kept between 0
    // and the content height less the panel's height.
    void scrollBy(float delta, float panelWidth, float panelHeight);
    // The estimated height of the text laid out at `panelWidth`, in canvas units.
    float contentHeight(float panelWidth) const;

    static void describe(TypeBuilder<ScrollText>& b);

  private:
    float offset = 0;
};

} // namespace engine
