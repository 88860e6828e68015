// The immediate-mode interface pass: components draw boxes, sprites, texts and
// buttons in pixels from their onOverlay hook, and the renderer draws the list on top.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class InputState;

class Overlay {
  public:
    // --- Drawing, from onOverlay hooks. Rects are pixels (top-left origin, y down);
    // a rect with no area, or with a non-finite value, draws nothing. ------------
    void drawTexture(const Rect& rect, std::string_view sprite, Color tint = {});
    void drawTexture(const Rect& rect, Color color);
    // The rectangle's outline, `width` pixels inside its edges, of the sprite (or a plain box
    // when it is empty): a marker that leaves what it marks in view.
    void drawFrame(const Rect& rect, float width, std::string_view sprite, Color tint = {});
    void drawText(const Rect& rect, std::string_view text, float fontSize, Color color = {},
                  TextAlignment alignment = TextAlignment::UpperLeft, bool wrap = false);
    // A labelled button. True in the one frame whose pointer came up inside it after
    // going down inside it; that pointer is then used up, so no other overlay button
    // of the frame reports it, and scene controls under it never get its press.
    bool button(const Rect& rect, std::string_view label);

    // What the last overlay pass drew (cleared when the next pass opens).
    const DrawList& drawList() const { return commands; }

    // --- Screen --------------------------------------------------------------------
    // Pixels; the platform sets it from the window (1280x720 until then, and headless).
    Vec2 screenSize() const { return screen; }
    // Sizes below one pixel, or not finite, are ignored.
    void setScreenSize(Vec2 pixels);

    // --- The frame (UiSystem) ----------------------------------------------------------
    // Opens a pass: clears the list and reads this frame's pointers from `input`.
    void beginPass(const InputState& input);
    // Whether a button of the latest pass covers the point: it is drawn on top of the scene.
    bool coversPoint(Vec2 point) const;
    // Forgets everything but the screen size (a fresh application state).
    void reset();

  private:
    DrawList commands;
    std::vector<Rect> buttonRects; // buttons of the latest pass
    std::vector<bool> consumedUps; // per pointer event of the frame
    const InputState* frameInput = nullptr;
    Vec2 screen{1280, 720};
};

// The process-wide overlay that game code draws on.
Overlay& overlay();

} // namespace engine
