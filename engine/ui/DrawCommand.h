// One thing for the renderer to draw on top of the 3D view: a textured or plain box, or a text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEnums.h"

namespace engine {

enum class DrawKind : uint8_t { Texture, Text };

// All positions and sizes are pixels (top-left origin, y downwards), already
// scaled by the canvas. Commands are drawn in order, later ones on top.
struct DrawCommand {
    DrawKind kind = DrawKind::Texture;
    Rect rect;
    // Texture: the sprite's tint, or the box's colour when there is no sprite. Text: its colour.
    Color color;
    bool clipped = false; // when set, nothing is drawn outside `clip`
    Rect clip;

    // Texture
    std::string sprite; // empty: a plain box
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;   // 0..1
    float cornerRadius = 0; // pixels; a plain box with full fill gets rounded corners

    // Text: UTF-8 as the game wrote it (decode with nextCodepoint: bad bytes read as U+FFFD).
    std::string text;
    float fontSize = 0; // pixels, > 0
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;
    bool bold = false;
    bool shrinkToFit = false; // drawn smaller, down to half fontSize, to fit `rect`
};

} // namespace engine
