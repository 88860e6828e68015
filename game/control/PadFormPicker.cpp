// PadFormPicker: the current form's frame, the d-pad's choice among the form buttons and its press.
#include "game/control/PadFormPicker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"
#include "game/control/detail/TapAt.h"
#include "game/mission/RoboTransformControler.h"

void PadFormPicker::onUpdate() {
    const engine::InputState& in = engine::input();
    const int last = static_cast<int>(buttons.size()) - 1;
    if (last < 0) return;
    const int form = currentForm();
    // A change by any means ends the pad's choosing: the frame shows where the player is.
    if (form != lastForm) isChoosing = false;
    lastForm = form;
    const bool isLeft = in.gamepadWentDown(engine::GamepadButton::DPadLeft);
    const bool isRight = in.gamepadWentDown(engine::GamepadButton::DPadRight);
    const bool isPress = in.gamepadWentDown(engine::GamepadButton::DPadUp);
    if ((isLeft || isRight) && !isChoosing) {
        isChoosing = true;
        if (form >= 0) chosen = form;
    }
    if (isLeft) chosen = std::max(0, chosen - 1);
    if (isRight) chosen = std::min(last, chosen + 1);
    if (!isChoosing && form >= 0) chosen = form;
    chosen = std::clamp(chosen, 0, last);
    const int pressed = chosen;
    if (isPress) {
        // Refused or not, the press is the end of the choice: a refused form leaves the frame
        // on the form the player is still in.
        isChoosing = false;
        if (form >= 0) chosen = form;
    }
    placeHighlight();
    if (!isPress) return;
    if (engine::SceneObject* button = buttons[static_cast<size_t>(pressed)].get())
        controldetail::tapAt(*button);
}

int PadFormPicker::currentForm() const {
    const engine::SceneObject* controls = world().findByTag("controls");
    const auto* controller = controls ? controls->getComponent<RoboTransformControler>() : nullptr;
    if (!controller || !controller->getcurrent_objplayer()) return -1;
    const auto found = std::find(forms.begin(), forms.end(), controller->shownFormName());
    return found == forms.end() ? -1 : static_cast<int>(found - forms.begin());
}

void PadFormPicker::placeHighlight() {
    engine::SceneObject* frame = highlight.get();
    if (!frame) return;
    frame->setActive(true);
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
        .field("forms", &PadFormPicker::forms)
        .field("highlight", &PadFormPicker::highlight)
        .privateField("chosen", &PadFormPicker::chosen)
        .privateField("isChoosing", &PadFormPicker::isChoosing);
}
