// The interface's part of the frame: routes the frame's pointer events to the
// scene's controls, lays the scene's interface out for the renderer, and opens the overlay pass.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class Component;
class DialogFocus;
class InputState;
class Overlay;
class SceneObject;

// Pointer routing: a pointer going down reaches the top-most element under it
// that takes the pointer (an enabled control, or an enabled Image with
// raycastTarget), ordered by canvas sortOrder, then hierarchy order, later on
// top; the nearest enabled Button, Slider or ScrollText on that element or its
// parents gets it, if interactable (otherwise the press is absorbed). A pointer
// over a button of the latest overlay pass reaches nothing in the scene.
// Buttons: down presses, up releases, and up over the same button clicks.
// Sliders follow the pointer from down to up; scroll texts scroll with it. A pointer
// that stops being held without coming up (the input was withheld: an ad came up)
// releases its button without a click.
//
// Dialogs: the top-most panel with an enabled DialogFocus (drawn last) takes the
// arrows, the d-pad, the left stick, Enter and the gamepad's A before the pointer
// events are routed: they move and press its focus (see DialogFocus), and are
// withheld from the rest of the frame.
class UiSystem : public System {
  public:
    // Reads engine::input() and opens engine::overlay().
    UiSystem();
    UiSystem(InputState& input, Overlay& overlay);

    // Scripted input first (queueClick, ...), then the frame's pointer events.
    void beforeFrame(World& world) override;
    // Rebuilds sceneDrawList() and opens the overlay pass.
    void beforeOverlay(World& world) override;

    // The scene's interface in draw order, drawn under the overlay's list. Plain
    // copies: valid whatever happens to the scene afterwards.
    const DrawList& sceneDrawList() const { return sceneCommands; }

    // Scripted input for the next frame, as a player's click, press or release on
    // the button would be (Button::click, press, release(true)).
    void queueClick(Button& button);
    void queuePress(Button& button);
    void queueRelease(Button& button);

    // The control a pointer going down at `point` (pixels) would reach now:
    // a Button, Slider or ScrollText, or null.
    Component* controlAt(World& world, Vec2 point);
    // Whether a pointer going down at `point` (pixels) would reach the interface at all (a
    // control, or a panel that blocks the pointer) rather than the 3D view under it.
    bool takesPointerAt(World& world, Vec2 point);

  private:
    enum class ControlKind { None, Button, Slider, ScrollText };
    struct Node {
        SceneObject* object;
        Rect rect; // pixels
        LayoutRect layout;
        float scale;
    };
    struct Hit {
        ControlKind kind = ControlKind::None;
        Component* control = nullptr;
    };
    struct Capture {
        PointerId id;
        ControlKind kind;
        ComponentHandle control;
        Vec2 last;
    };
    enum class ActionKind { Click, Press, Release };
    struct Action {
        ActionKind kind;
        ComponentHandle button;
    };

    void collectNodes(World& world);
    void visit(SceneObject& object, const LayoutRect& parent, float scale, bool isCanvasRoot);
    void orderCanvases(World& world);
    Hit hitTest(World& world, Vec2 point);
    void route(World& world, const PointerEvent& event);
    void dragSlider(Component& slider, Vec2 point);
    void runActions();
    void dropLostCaptures();
    // The dialog the keys work now (see DialogFocus), or null.
    DialogFocus* activeDialog(World& world);
    void navigateDialog(World& world);
    int topDialogNode() const;
    void collectFocusPlaces(int dialogNode);
    std::optional<Rect> placeOf(int dialogNode, const Button* button) const;
    void buildDrawList();
    void addFocusFrame(const Node& node, const DialogFocus& dialog);

    InputState* input;
    Overlay* overlayPass;
    Vec2 screen{1280, 720};
    std::vector<Node> nodes;
    bool nodesFresh = false;
    std::vector<Canvas*> rootCanvases;
    std::vector<SceneObject*> worldRoots; // kept from frame to frame: ordering allocates nothing
    std::vector<std::pair<Canvas*, std::vector<int>>> canvasKeys; // canvas, hierarchy key
    std::vector<Capture> captures;
    std::vector<Action> actions;
    Vec2 lastStick;                    // the left stick in the previous frame, for its edges
    std::vector<Rect> focusPlaces;     // the active dialog's buttons that can be clicked
    std::vector<Button*> focusButtons; // the same, one per place
    DrawList sceneCommands;
};

} // namespace engine
