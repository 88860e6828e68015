// JoystickEvents: the process-wide hub that raises the on-screen joysticks' move and move-end
// events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace engine {

class Component;
class World;

// What a listener hears: which joystick (its joystickName) and its axis, x to
// the right and y up, each -1..1. A move-end carries (0, 0).
struct JoystickMove {
    std::string_view joystickName; // valid during the call only
    Vec2 axis;
};

// 0 is never a subscription, so a component may keep 0 while it listens to nothing.
using JoystickListenerId = uint64_t;

struct JoystickListener {
    // The listening component, or null. When set, faults of the handlers name it,
    // only joysticks of its own world are heard, and the subscription lapses by
    // itself once the component is destroyed.
    Component* owner = nullptr;
    std::function<void(const JoystickMove&)> onMove;    // may be empty
    std::function<void(const JoystickMove&)> onMoveEnd; // may be empty
};

// Every listener hears every joystick; picking out a joystick by name is the
// listener's business. Handlers run through World::guard, so one that throws is
// logged and the others still hear the event. Handlers may subscribe and
// unsubscribe freely: a listener added during an event hears the next one.
class JoystickEvents {
  public:
    JoystickListenerId subscribe(JoystickListener listener);
    // An unknown id, or 0, does nothing.
    void unsubscribe(JoystickListenerId id);

    void raiseMove(World& world, const JoystickMove& move) { raise(world, move, false); }
    void raiseMoveEnd(World& world, const JoystickMove& move) { raise(world, move, true); }

    size_t listenerCount() const;
    // Drops every listener (a fresh application state).
    void clear();

  private:
    struct Entry {
        JoystickListenerId id = 0; // 0 once unsubscribed
        bool hasOwner = false;
        ComponentHandle owner;
        JoystickListener listener;
    };
    void raise(World& world, const JoystickMove& move, bool isEnd);
    void settle();

    std::vector<Entry> entries;
    // Subscriptions made while an event is being delivered wait here, so the
    // vector being walked never reallocates under a running handler.
    std::vector<Entry> incoming;
    JoystickListenerId nextId = 1;
    int deliveryDepth = 0;
};

JoystickEvents& joystickEvents();

} // namespace engine
