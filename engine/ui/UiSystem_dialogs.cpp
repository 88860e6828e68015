// The dialog keys: the top-most dialog, moving its focus, pressing it, and the focus frame.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogFocus.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Past half way the stick points; it must come back inside before it moves the focus again.
constexpr float kStickPoint = 0.5f;

const DialogFocus* dialogOn(const SceneObject& o) {
    const DialogFocus* d = o.getComponent<DialogFocus>();
    return d && d->isEnabled() ? d : nullptr;
}

bool isUnder(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

// The moves the stick made this frame: it crossed kStickPoint going outwards.
void stickMoves(Vec2 last, Vec2 now, bool moves[4]) {
    moves[static_cast<int>(FocusMove::Left)] = now.x <= -kStickPoint && last.x > -kStickPoint;
    moves[static_cast<int>(FocusMove::Right)] = now.x >= kStickPoint && last.x < kStickPoint;
    moves[static_cast<int>(FocusMove::Up)] = now.y <= -kStickPoint && last.y > -kStickPoint;
    moves[static_cast<int>(FocusMove::Down)] = now.y >= kStickPoint && last.y < kStickPoint;
}

} // namespace

int UiSystem::topDialogNode() const {
    for (size_t i = nodes.size(); i-- > 0;) {
        if (dialogOn(*nodes[i].object)) return static_cast<int>(i);
    }
    return -1;
}

void UiSystem::collectFocusPlaces(int dialogNode) {
    focusPlaces.clear();
    focusButtons.clear();
    if (dialogNode < 0) return;
    const SceneObject& dialog = *nodes[static_cast<size_t>(dialogNode)].object;
    // The walk lists a panel's whole subtree right after it.
    for (size_t i = static_cast<size_t>(dialogNode); i < nodes.size(); ++i) {
        if (!isUnder(*nodes[i].object, dialog)) break;
        Button* b = nodes[i].object->getComponent<Button>();
        if (!b || !b->canClick()) continue;
        // A button slid off the screen (the other page of a list) is out of the player's reach.
        const Vec2 centre = nodes[i].rect.center();
        if (!Rect{0, 0, screen.x, screen.y}.contains(centre)) continue;
        focusPlaces.push_back(nodes[i].rect);
        focusButtons.push_back(b);
    }
}

std::optional<Rect> UiSystem::placeOf(int dialogNode, const Button* button) const {
    if (!button || dialogNode < 0) return std::nullopt;
    const SceneObject& dialog = *nodes[static_cast<size_t>(dialogNode)].object;
    for (size_t i = static_cast<size_t>(dialogNode); i < nodes.size(); ++i) {
        if (!isUnder(*nodes[i].object, dialog)) break;
        if (&button->object() == nodes[i].object) return nodes[i].rect;
    }
    return std::nullopt; // hidden, or not in this dialog
}

DialogFocus* UiSystem::activeDialog(World& world) {
    if (detail::enabledDialogs().empty()) return nullptr;
    if (!nodesFresh) collectNodes(world);
    const int node = topDialogNode();
    return node < 0 ? nullptr
                    : nodes[static_cast<size_t>(node)].object->getComponent<DialogFocus>();
}

void UiSystem::navigateDialog(World& world) {
    const Vec2 stick{input->gamepadAxis(GamepadAxis::LeftX),
                     input->gamepadAxis(GamepadAxis::LeftY)};
    const Vec2 lastFrameStick = std::exchange(lastStick, stick);
    DialogFocus* dialog = activeDialog(world);
    if (!dialog) return;

    bool moves[4];
    stickMoves(lastFrameStick, stick, moves);
    const auto pressed = [this](Key key, GamepadButton pad) {
        return input->keyWentDown(key) || input->gamepadWentDown(pad);
    };
    moves[static_cast<int>(FocusMove::Up)] |= pressed(Key::Up, GamepadButton::DPadUp);
    moves[static_cast<int>(FocusMove::Down)] |= pressed(Key::Down, GamepadButton::DPadDown);
    moves[static_cast<int>(FocusMove::Left)] |= pressed(Key::Left, GamepadButton::DPadLeft);
    moves[static_cast<int>(FocusMove::Right)] |= pressed(Key::Right, GamepadButton::DPadRight);
    const bool confirm = pressed(Key::Enter, GamepadButton::A);

    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter})
        input->withhold(k);
    for (GamepadButton b : {GamepadButton::DPadUp, GamepadButton::DPadDown, GamepadButton::DPadLeft,
                            GamepadButton::DPadRight, GamepadButton::A})
        input->withhold(b);
    input->withhold(GamepadAxis::LeftX);
    input->withhold(GamepadAxis::LeftY);

    const int dialogNode = topDialogNode();
    collectFocusPlaces(dialogNode);
    for (int m = 0; m < 4; ++m) {
        if (!moves[m]) continue;
        const int to = nextFocus(focusPlaces, placeOf(dialogNode, dialog->focusedButton()),
                                 static_cast<FocusMove>(m));
        if (to >= 0) dialog->setFocus(focusButtons[static_cast<size_t>(to)]);
    }
    if (!confirm) return;
    Button* target = dialog->focusedButton();
    // As a tap at its centre would: the button itself decides (hidden or locked does nothing),
    // and what is drawn over it takes the press instead.
    if (!target || !target->canClick()) return;
    const Rect area = resolveScreenRect(target->object(), screen);
    if (controlAt(world, area.center()) != target) return;
    target->click();
    nodesFresh = false;
}

void UiSystem::addFocusFrame(const Node& node, const DialogFocus& dialog) {
    const float width = std::isfinite(dialog.focusWidth) ? std::max(0.0f, dialog.focusWidth) : 0.0f;
    if (width <= 0) return;
    const float w = width * node.scale;
    DrawCommand& c = sceneCommands.add();
    c.kind = DrawKind::Texture;
    c.rect = {node.rect.x - w, node.rect.y - w, node.rect.width + 2 * w, node.rect.height + 2 * w};
    c.color = dialog.focusColor;
    const Image* image = node.object->getComponent<Image>();
    c.cornerRadius = ((image ? image->roundness() : 0.0f) + width) * node.scale;
}

} // namespace engine
