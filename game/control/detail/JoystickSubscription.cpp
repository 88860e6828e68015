// JoystickSubscription: subscribing to and leaving the joystick hub.
#include "game/control/detail/JoystickSubscription.h"

#include <utility>

namespace controldetail {

// Holds at most one hub listener per object: subscribe drops the held id before it takes a new
// one.
void JoystickSubscription::subscribe(engine::Component& owner,
                                     std::function<void(const engine::JoystickMove&)> onMove,
                                     std::function<void(const engine::JoystickMove&)> onMoveEnd) {
    unsubscribe();
    id = engine::joystickEvents().subscribe({&owner, std::move(onMove), std::move(onMoveEnd)});
}

void JoystickSubscription::unsubscribe() {
    engine::joystickEvents().unsubscribe(id);
    // Back to 0, the value isSubscribed takes for none, so a later call can't name the dropped
    // listener again.
    id = 0;
}

} // namespace controldetail
