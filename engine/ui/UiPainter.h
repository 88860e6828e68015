// UiPainter: a component's own drawing in an interface element's place among the canvases.
#pragma once

namespace engine {

class DrawList;
class SceneObject;
struct Rect;

// For pictures the interface's images cannot make (the minimap's streets and markers). While
// added, paint() is called each frame the element is laid out, right after the element's own
// image and text, so what the canvases draw later (a dialog's dimmed backdrop) covers the
// picture as it covers the element. Add from the enable hook, remove from the disable hook.
class UiPainter {
  public:
    // The element painted over; may be null (nothing painted).
    virtual const SceneObject* paintedElement() const = 0;
    // `elementRect` is the element's rectangle in pixels (top-left origin, y down).
    virtual void paint(DrawList& out, const Rect& elementRect) = 0;

  protected:
    ~UiPainter() = default;
};

void addUiPainter(UiPainter& painter);
void removeUiPainter(UiPainter& painter);

} // namespace engine
