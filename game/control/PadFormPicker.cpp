// PadFormPicker: the d-pad's choice among the form buttons and its press.
#include "game/control/PadFormPicker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"
#include "game/control/detail/TapAt.h"

void PadFormPicker::onUpdate() {
    const engine::InputState& in = engine::input();
    const int last = static_cast<int>(buttons.size()) - 1;
    if (last < 0) return;
    if (in.gamepadWentDown(engine::GamepadButton::DPadLeft)) chosen = std::max(0, chosen - 1);
    if (in.gamepadWentDown(engine::GamepadButton::DPadRight)) chosen = std::min(last, chosen + 1);
    chosen = std::clamp(chosen, 0, last);
    placeHighlight();
    if (!in.gamepadWentDown(engine::GamepadButton::DPadUp)) return;
    if (engine::SceneObject* button = buttons[static_cast<size_t>(chosen)].get())
        controldetail::tapAt(*button);
}

void PadFormPicker::placeHighlight() {
    engine::SceneObject* frame = highlight.get();
    if (!frame) return;
    frame->setActive(engine::input().isGamepadConnected());
    const engine::SceneObject* button = buttons[static_cast<size_t>(chosen)].get();
    auto* to = frame->getComponent<engine::RectTransform>();
    const auto* from = button ? button->getComponent<engine::RectTransform>() : nullptr;
    if (!to || !from) return;
    // The highlight is the chosen button's sibling, so its rectangle is the button's own.
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    to->pivot = from->pivot;
    to->anchoredPosition = from->anchoredPosition;
    to->sizeDelta = from->sizeDelta;
}

void PadFormPicker::describe(engine::TypeBuilder<PadFormPicker>& b) {
    b.field("buttons", &PadFormPicker::buttons)
        .field("highlight", &PadFormPicker::highlight)
        .privateField("chosen", &PadFormPicker::chosen);
}
