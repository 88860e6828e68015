// JoystickSubscription: a component's hold on the joystick hub's move and move-end events.
#pragma once

#include "engine/kits/JoystickEvents.h"

#include <functional>

namespace controldetail {

// A copy (a spawned template's handler) starts unsubscribed: the copy subscribes
// itself when it is enabled, and must never drop the original's subscription.
// No destructor unsubscribes: the hub drops a destroyed owner's listener by
// itself, and the hub may already be gone when the last world is torn down.
class JoystickSubscription {
  public:
    JoystickSubscription() = default;
    JoystickSubscription(const JoystickSubscription&) {}
    JoystickSubscription& operator=(const JoystickSubscription&) = delete;

    // Replaces any earlier subscription, so an enable hook that runs twice hears each event once.
    void subscribe(engine::Component& owner,
                   std::function<void(const engine::JoystickMove&)> onMove,
                   std::function<void(const engine::JoystickMove&)> onMoveEnd);
    void unsubscribe();
    bool isSubscribed() const { return id != 0; }

  private:
    engine::JoystickListenerId id = 0;
};

} // namespace controldetail
