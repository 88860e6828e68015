// JoystickEvents: subscriptions and delivery of the joystick events.
#include "engine/kits/JoystickEvents.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// Delivers joystick events to a list that handlers may change while it is being walked. During a
// delivery, new subscriptions wait in a second list and dropped ones only have their id set to 0;
// settle() merges and erases when the outermost raise() ends. Owners are kept as handles and
// resolved before each call, so a destroyed component is never called.
JoystickListenerId JoystickEvents::subscribe(JoystickListener listener) {
    Entry entry;
    entry.id = nextId++;
    entry.hasOwner = listener.owner != nullptr;
    if (listener.owner) entry.owner = listener.owner->handle();
    entry.listener = std::move(listener);
    entry.listener.owner = nullptr; // the handle is the safe way back to it
    const JoystickListenerId id = entry.id;
    (deliveryDepth > 0 ? incoming : entries).push_back(std::move(entry));
    return id;
}

void JoystickEvents::unsubscribe(JoystickListenerId id) {
    if (id == 0) return;
    // A subscription made during the current event may still be waiting in `incoming`, so both
    // lists are searched.
    for (std::vector<Entry>* list : {&entries, &incoming}) {
        for (Entry& e : *list) {
            if (e.id == id) e.id = 0; // erased by settle(), never under a running handler
        }
    }
    settle();
}

void JoystickEvents::raise(World& world, const JoystickMove& move, bool isEnd) {
    // A depth, not a flag: a handler may raise another event, and only the outermost one may
    // settle the lists.
    ++deliveryDepth;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        if (e.id == 0) continue;
        Component* owner = nullptr;
        if (e.hasOwner) {
            owner = componentTable().resolve(e.owner.handle);
            if (!owner) {
                // Its component is gone and its handlers would reach freed memory.
                e.id = 0;
                continue;
            }
            // Skipped, not dropped: the listener still hears its own world.
            if (&owner->world() != &world) continue;
        }
        const auto& handler = isEnd ? e.listener.onMoveEnd : e.listener.onMove;
        if (!handler) continue;
        world.guard(owner, isEnd ? "joystick move end" : "joystick move", [&] { handler(move); });
    }
    --deliveryDepth;
    settle();
}

void JoystickEvents::settle() {
    if (deliveryDepth > 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
    for (Entry& e : incoming) {
        if (e.id != 0) entries.push_back(std::move(e));
    }
    incoming.clear();
}

size_t JoystickEvents::listenerCount() const {
    auto live = [](const std::vector<Entry>& list) {
        return static_cast<size_t>(
            std::count_if(list.begin(), list.end(), [](const Entry& e) { return e.id != 0; }));
    };
    return live(entries) + live(incoming);
}

void JoystickEvents::clear() {
    // Marked instead of erased, because clear() may be called from a running handler.
    for (Entry& e : entries)
        e.id = 0;
    incoming.clear();
    settle();
}

JoystickEvents& joystickEvents() {
    static JoystickEvents hub;
    return hub;
}

} // namespace engine
