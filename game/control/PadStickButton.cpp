// PadStickButton: the right stick's push past half way towards one side.
#include "game/control/PadStickButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputState.h"
#include "game/control/detail/TapAt.h"

namespace {

constexpr float kPushShare = 0.5f;

// How far the stick leans towards `direction`; the pads' y grows downwards.
float lean(const std::string& direction) {
    const engine::InputState& in = engine::input();
    const float x = in.gamepadAxis(engine::GamepadAxis::RightX);
    const float y = in.gamepadAxis(engine::GamepadAxis::RightY);
    if (direction == "Up") return -y;
    if (direction == "Down") return y;
    if (direction == "Left") return -x;
    if (direction == "Right") return x;
    return 0;
}

} // namespace

void PadStickButton::onUpdate() {
    const bool isPushed = lean(direction) > kPushShare;
    // One press a push: the stick must come back before it presses again.
    if (isPushed && !wasPushed) controldetail::tapAt(object());
    wasPushed = isPushed;
}

void PadStickButton::describe(engine::TypeBuilder<PadStickButton>& b) {
    b.field("direction", &PadStickButton::direction);
}
