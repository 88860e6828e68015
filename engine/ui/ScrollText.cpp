// ScrollText's content height estimate and scrolling.
#include "engine/ui/ScrollText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// Estimates how tall a text is once wrapped to a panel and uses that height to bound scrolling.
// contentHeight turns code points into lines and lines into canvas units, and scrollBy recomputes
// it on each call, so the limit follows the current text, font size and panel. The offset is not
// re-clamped when those change; that happens at the next scrollBy.
constexpr float kLineHeight = 1.25f;  // of the font size
constexpr float kAverageGlyph = 0.5f; // width, of the font size
} // namespace

// An empty line, an empty text and the part after a final line break each count as one line. With
// fontSize 14 and a width of 100, 14 glyphs of 7 units fit a line, so 30 characters take 3 lines
// and 52.5 units.
float ScrollText::contentHeight(float panelWidth) const {
    if (fontSize <= 0) return 0;
    const float size = static_cast<float>(fontSize);
    // At least one glyph per line, so a panel narrower than a glyph never leads to a division by
    // zero below.
    const float perLine =
        std::max(1.0f, std::floor(std::max(0.0f, panelWidth) / (size * kAverageGlyph)));
    float lines = 0;
    size_t lineLength = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (nextCodepoint(text, pos) == U'\n') {
            lines += std::max(1.0f, std::ceil(static_cast<float>(lineLength) / perLine));
            lineLength = 0;
        } else {
            ++lineLength;
        }
    }
    lines += std::max(1.0f, std::ceil(static_cast<float>(lineLength) / perLine));
    return lines * size * kLineHeight;
}

// The limit is never negative, so a text shorter than its panel stays at 0. A content height of
// 52.5 in a panel of 40 scrolls at most 12.5.
void ScrollText::scrollBy(float delta, float panelWidth, float panelHeight) {
    if (!std::isfinite(delta)) return;
    const float limit = std::max(0.0f, contentHeight(panelWidth) - std::max(0.0f, panelHeight));
    offset = std::clamp(scrollOffset() + delta, 0.0f, limit);
}

// The scroll offset is bound to the raw member, past scrollBy's clamp, which is why reads go
// through scrollOffset().
void ScrollText::describe(TypeBuilder<ScrollText>& b) {
    b.field("text", &ScrollText::text)
        .field("fontSize", &ScrollText::fontSize)
        .field("color", &ScrollText::color)
        .privateField("scrollOffset", &ScrollText::offset);
}

} // namespace engine
