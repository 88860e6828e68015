// Handles: an index into a process-wide table plus the generation of its slot.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// Generation 0 never names a live slot, so a default handle is the missing one.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool isNull() const { return generation == 0; }
    friend bool operator==(Handle a, Handle b) = default;
};

struct ObjectHandle {
    Handle handle;
    friend bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

struct ComponentHandle {
    Handle handle;
    friend bool operator==(ComponentHandle a, ComponentHandle b) = default;
};

// Slots keep their address for their whole life (deque growth never moves
// elements), so a resolved pointer stays good until the slot is released.
template <typename T> class HandleTable {
  public:
    Handle acquire(T* item) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.item = item;
        return {index, slot.generation};
    }

    void release(Handle h) {
        if (!contains(h)) return;
        Slot& slot = slots[h.index];
        slot.item = nullptr;
        // Skip generation 0 on wrap-around so a stale handle never revives.
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots.push_back(h.index);
    }

    T* resolve(Handle h) const {
        if (h.index >= slots.size()) return nullptr;
        const Slot& slot = slots[h.index];
        return slot.generation == h.generation ? slot.item : nullptr;
    }

    bool contains(Handle h) const { return resolve(h) != nullptr; }

  private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 1;
    };
    std::deque<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

class SceneObject;
class Component;

namespace detail {
extern HandleTable<SceneObject> objects;
extern HandleTable<Component> components;
} // namespace detail

inline HandleTable<SceneObject>& objectTable() {
    return detail::objects;
}
inline HandleTable<Component>& componentTable() {
    return detail::components;
}

} // namespace engine
