// Recording the overlay's draw list and its immediate buttons.
#include "engine/ui/Overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"

namespace engine {
namespace {

// Collects one frame's drawing as commands in call order, and decides a button's click in the same
// call that draws it. beginPass has to open each pass: it empties the lists and stores the input
// that button reads. button also records its rectangle, which coversPoint tests afterwards, and
// marks the pointer releases it used in consumedUps.
bool drawable(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height) && r.width > 0 && r.height > 0;
}

const Color kButtonColor{0.16f, 0.2f, 0.26f, 0.85f};
const Color kButtonPressedColor{0.32f, 0.4f, 0.52f, 0.95f};
const Color kButtonLabelColor{1, 1, 1, 1};

} // namespace

Overlay& overlay() {
    static Overlay instance;
    return instance;
}

void Overlay::drawTexture(const Rect& rect, std::string_view sprite, Color tint) {
    if (!drawable(rect)) return;
    DrawCommand& c = commands.add();
    c.kind = DrawKind::Texture;
    c.rect = rect;
    c.color = tint;
    c.sprite.assign(sprite);
}

void Overlay::drawTexture(const Rect& rect, Color color) {
    drawTexture(rect, std::string_view{}, color);
}

void Overlay::drawFrame(const Rect& rect, float width, std::string_view sprite, Color tint) {
    if (!drawable(rect) || !std::isfinite(width) || width <= 0) return;
    // Capped so that opposite bars do not overlap: a 100x20 rectangle with width 30 gets w = 10
    // and inner = 0, and drawTexture then drops the two sides.
    const float w = std::min(width, std::min(rect.width, rect.height) / 2);
    const float inner = rect.height - 2 * w;
    drawTexture({rect.x, rect.y, rect.width, w}, sprite, tint);
    drawTexture({rect.x, rect.y + rect.height - w, rect.width, w}, sprite, tint);
    // The sides run between the top and bottom bars, so a translucent tint is not drawn twice at
    // the corners.
    drawTexture({rect.x, rect.y + w, w, inner}, sprite, tint);
    drawTexture({rect.x + rect.width - w, rect.y + w, w, inner}, sprite, tint);
}

void Overlay::drawText(const Rect& rect, std::string_view text, float fontSize, Color color,
                       TextAlignment alignment, bool wrap) {
    if (!drawable(rect) || !std::isfinite(fontSize) || fontSize <= 0 || text.empty()) return;
    DrawCommand& c = commands.add();
    c.kind = DrawKind::Text;
    c.rect = rect;
    c.color = color;
    c.text.assign(text);
    c.fontSize = fontSize;
    c.alignment = sanitized(alignment);
    c.wrap = wrap;
}

bool Overlay::button(const Rect& rect, std::string_view label) {
    if (!drawable(rect)) return false;
    // Recorded before the input is looked at, so the button covers its place in frames without a
    // click as well.
    buttonRects.push_back(rect);

    bool held = false;
    bool clicked = false;
    // Null until the first beginPass and after reset; the button is then drawn but reports no
    // click.
    if (frameInput) {
        for (const HeldPointer& p : frameInput->heldPointers()) {
            held |= rect.contains(p.downPosition) && rect.contains(p.position);
        }
        const std::vector<PointerEvent>& events = frameInput->pointerEvents();
        // Makes room for events added since beginPass; marks already set are kept.
        consumedUps.resize(events.size(), false);
        // Stops at the first match, so a second release in the same frame is left for a later
        // button call.
        for (size_t i = 0; i < events.size() && !clicked; ++i) {
            const PointerEvent& e = events[i];
            if (e.phase != PointerPhase::Up || consumedUps[i]) continue;
            if (rect.contains(e.position) && rect.contains(e.downPosition)) {
                consumedUps[i] = true;
                clicked = true;
            }
        }
    }
    drawTexture(rect, held ? kButtonPressedColor : kButtonColor);
    // A button 40 pixels high gets an 18 pixel label.
    drawText(rect, label, std::clamp(rect.height * 0.45f, 8.0f, 48.0f), kButtonLabelColor,
             TextAlignment::MiddleCenter, false);
    return clicked;
}

void Overlay::setScreenSize(Vec2 pixels) {
    if (std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x >= 1 && pixels.y >= 1)
        screen = pixels;
}

void Overlay::beginPass(const InputState& input) {
    commands.clear();
    buttonRects.clear();
    consumedUps.assign(input.pointerEvents().size(), false);
    // Only the address is kept, so the input has to outlive its use by button, up to the next
    // beginPass or reset.
    frameInput = &input;
}

bool Overlay::coversPoint(Vec2 point) const {
    return std::any_of(buttonRects.begin(), buttonRects.end(),
                       [point](const Rect& r) { return r.contains(point); });
}

void Overlay::reset() {
    const Vec2 keptScreen = screen;
    commands.clear();
    buttonRects.clear();
    consumedUps.clear();
    frameInput = nullptr;
    screen = keptScreen;
}

} // namespace engine
