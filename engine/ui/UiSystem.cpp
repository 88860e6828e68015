// Routing the frame's pointer events and scripted clicks to the scene's controls.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Turns queued clicks and pointer events into calls on buttons, sliders and scroll texts, then
// prepares the interface for drawing. A pointer going down is hit-tested against the laid-out
// nodes and captured by the control it reaches; its later events go to that control until it comes
// up or is lost. Nodes hold bare object pointers, so whatever may run bindings clears nodesFresh
// and the next hit test collects them again. Captures and queued actions hold handles instead,
// which are resolved at each use because the control may be gone by then.
template <typename T> T* enabledOn(const SceneObject& o) {
    T* c = o.getComponent<T>();
    return c && c->isEnabled() ? c : nullptr;
}

// A control takes the pointer even when it is not interactable, so it still shields what lies
// under it.
bool takesPointer(const SceneObject& o) {
    if (const Image* image = enabledOn<Image>(o); image && image->raycastTarget) return true;
    return enabledOn<Button>(o) || enabledOn<Slider>(o) || enabledOn<ScrollText>(o);
}

} // namespace

UiSystem::UiSystem() : input(&engine::input()), overlayPass(&overlay()) {}

// Both are kept as bare pointers and must outlive this system.
UiSystem::UiSystem(InputState& inputState, Overlay& overlay)
    : input(&inputState), overlayPass(&overlay) {}

void UiSystem::queueClick(Button& button) {
    actions.push_back({ActionKind::Click, button.handle()});
}
void UiSystem::queuePress(Button& button) {
    actions.push_back({ActionKind::Press, button.handle()});
}
void UiSystem::queueRelease(Button& button) {
    actions.push_back({ActionKind::Release, button.handle()});
}

// Lost captures are dropped after routing, so that a pointer that came up this frame has already
// released its button with the chance of a click.
void UiSystem::beforeFrame(World& world) {
    nodesFresh = false;
    runActions();
    navigateDialog(world);
    for (const PointerEvent& e : input->pointerEvents())
        route(world, e);
    dropLostCaptures();
}

void UiSystem::dropLostCaptures() {
    const std::vector<HeldPointer>& held = input->heldPointers();
    for (size_t i = 0; i < captures.size();) {
        const PointerId id = captures[i].id;
        if (std::any_of(held.begin(), held.end(),
                        [id](const HeldPointer& h) { return h.id == id; })) {
            ++i;
            continue;
        }
        // Copied because the erase moves the next capture into this slot, which is also why the
        // index stays put.
        const Capture lost = captures[i];
        captures.erase(captures.begin() + static_cast<std::ptrdiff_t>(i));
        // Sliders and scroll texts hold no pressed state here, so forgetting the capture is
        // enough.
        if (lost.kind != ControlKind::Button) continue;
        if (auto* b = static_cast<Button*>(componentTable().resolve(lost.control.handle))) {
            b->release(false);
            nodesFresh = false;
        }
    }
}

void UiSystem::beforeOverlay(World& world) {
    // Collected whatever nodesFresh says, so the draw list shows changes made since the pointer
    // events.
    collectNodes(world);
    buildDrawList();
    overlayPass->beginPass(*input);
}

void UiSystem::runActions() {
    // An action's bindings may queue more; those wait for the next frame.
    const std::vector<Action> due = std::exchange(actions, {});
    for (const Action& a : due) {
        auto* button = static_cast<Button*>(componentTable().resolve(a.button.handle));
        if (!button) continue;
        switch (a.kind) {
        case ActionKind::Click:
            button->click();
            break;
        case ActionKind::Press:
            button->press();
            break;
        case ActionKind::Release:
            button->release(true);
            break;
        }
    }
}

// Nodes are in draw order, so walking them backwards finds the top-most first. The first one that
// holds the point and takes the pointer decides, and nothing beneath it is tried.
UiSystem::Hit UiSystem::hitTest(World& world, Vec2 point) {
    if (!nodesFresh) collectNodes(world);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->rect.contains(point) || !takesPointer(*it->object)) continue;
        // Climbing lets an image inside a button press that button. A disabled control is passed
        // over, while an enabled one that is not interactable ends the search with kind None,
        // which absorbs the press.
        for (SceneObject* o = it->object; o; o = o->parent()) {
            if (Button* b = enabledOn<Button>(*o))
                return {b->interactable ? ControlKind::Button : ControlKind::None, b};
            if (Slider* s = enabledOn<Slider>(*o))
                return {s->interactable ? ControlKind::Slider : ControlKind::None, s};
            if (ScrollText* t = enabledOn<ScrollText>(*o)) return {ControlKind::ScrollText, t};
        }
        return {}; // a blocking image with no control above it
    }
    return {};
}

Component* UiSystem::controlAt(World& world, Vec2 point) {
    // Forces a new layout, as the scene may have changed since the last one.
    nodesFresh = false;
    const Hit hit = hitTest(world, point);
    return hit.kind == ControlKind::None ? nullptr : hit.control;
}

bool UiSystem::takesPointerAt(World& world, Vec2 point) {
    collectNodes(world);
    return std::any_of(nodes.begin(), nodes.end(), [&](const Node& node) {
        return node.rect.contains(point) && takesPointer(*node.object);
    });
}

void UiSystem::dragSlider(Component& slider, Vec2 point) {
    auto& s = static_cast<Slider&>(slider);
    const Rect r = resolveScreenRect(s.object(), screen);
    // In a rectangle starting at 100 and 200 wide, a pointer at 150 gives 0.25. Positions beyond
    // the edges are clamped by setNormalizedValue, and an empty width is skipped to avoid dividing
    // by zero.
    if (r.width > 0) s.setNormalizedValue((point.x - r.x) / r.width);
}

void UiSystem::route(World& world, const PointerEvent& e) {
    auto captured = std::find_if(captures.begin(), captures.end(),
                                 [&](const Capture& c) { return c.id == e.id; });
    if (e.phase == PointerPhase::Down) {
        if (captured != captures.end()) captures.erase(captured); // its up was lost
        if (overlayPass->coversPoint(e.position)) return;
        const Hit hit = hitTest(world, e.position);
        switch (hit.kind) {
        case ControlKind::None:
            return;
        case ControlKind::Button:
            // A refused press is not captured, so the pointer's later events do nothing.
            if (!static_cast<Button*>(hit.control)->press()) return;
            nodesFresh = false; // its bindings may have changed the scene
            break;
        case ControlKind::Slider:
            dragSlider(*hit.control, e.position);
            nodesFresh = false;
            break;
        case ControlKind::ScrollText:
            break;
        }
        captures.push_back({e.id, hit.kind, hit.control->handle(), e.position});
        return;
    }
    // Moves and ups of a pointer that went down on no control are ignored.
    if (captured == captures.end()) return;
    // The copy outlives the erase and keeps the previous position, which scrolling needs after the
    // stored one is overwritten.
    const Capture capture = *captured;
    if (e.phase == PointerPhase::Up)
        captures.erase(captured);
    else
        captured->last = e.position;
    Component* control = componentTable().resolve(capture.control.handle);
    if (!control) return;

    switch (capture.kind) {
    case ControlKind::Button:
        if (e.phase == PointerPhase::Up) {
            // Tested again at the release point, since a click needs the pointer to come up over
            // the button it pressed.
            const Hit over = hitTest(world, e.position);
            static_cast<Button*>(control)->release(over.control == control);
            nodesFresh = false;
        }
        break;
    case ControlKind::Slider:
        // A slider disabled in mid-drag stops following but keeps its capture, so the pointer
        // cannot act on anything else before it comes up.
        if (static_cast<Slider*>(control)->interactable && control->isActiveAndEnabled()) {
            dragSlider(*control, e.position);
            nodesFresh = false;
        }
        break;
    case ControlKind::ScrollText: {
        auto* scroll = static_cast<ScrollText*>(control);
        // Pixels are divided by the scale because scrollBy takes canvas units: moving from y 300
        // to 260 at scale 2 scrolls 20 units. No bindings run here, so the nodes stay fresh.
        const float scale = layoutScale(scroll->object(), screen);
        const Rect r = resolveScreenRect(scroll->object(), screen);
        // Dragging up shows later lines.
        scroll->scrollBy((capture.last.y - e.position.y) / scale, r.width / scale,
                         r.height / scale);
        break;
    }
    case ControlKind::None:
        break;
    }
}

} // namespace engine
