// Text: a label drawn in its element's rectangle.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEnums.h"

namespace engine {

template <typename T> class TypeBuilder;

class Text : public Component {
  public:
    // UTF-8, kept byte for byte ("…" stays three bytes); malformed bytes draw as U+FFFD.
    std::string text;
    int fontSize = 14; // canvas units; 0 or less draws nothing
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true; // break lines at the rectangle's width
    bool bold = false;
    // Drawn smaller, down to half its size, when it would not fit its rectangle otherwise
    // (a message whose length the game decides).
    bool shrinkToFit = false;

    static void describe(TypeBuilder<Text>& b);
};

} // namespace engine
