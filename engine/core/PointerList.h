// A scene object's list of children or components: one entry in place, more in a pooled array.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/core/BlockPool.h"

namespace engine {

// Most objects have no child and one or two components, so the list is 16 bytes inside the object
// (a std::vector was 24 and always asked the heap for its first entry). Up to one entry sits in
// place; past that the entries move to a block of the block pool, which doubles as it fills and
// goes back to the pool when the list is cleared. The list does not own what it points to.
template <typename T> class PointerList {
  public:
    PointerList() = default;
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    ~PointerList() { clear(); }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* const* begin() const { return capacity > 1 ? many : &one; }
    T* const* end() const { return begin() + count; }
    T* operator[](size_t i) const {
        assert(i < count);
        return begin()[i];
    }
    T* back() const { return (*this)[count - 1]; }
    std::span<T* const> items() const { return {begin(), count}; }

    // Room for `wanted` entries without growing again (a copy of a template's list).
    void reserve(size_t wanted) {
        if (wanted > capacity) moveTo(roundUp(wanted));
    }
    void push_back(T* item) {
        if (count == capacity) moveTo(capacity * 2);
        entries()[count++] = item;
    }
    // Removes entry i; those after it move down one place, keeping their order.
    void erase(size_t i) {
        assert(i < count);
        T** at = entries();
        std::memmove(at + i, at + i + 1, (count - i - 1) * sizeof(T*));
        --count;
    }
    void clear() {
        if (capacity > 1) givePooledBlock(many, capacity * sizeof(T*));
        count = 0;
        capacity = 1;
    }

  private:
    T** entries() { return capacity > 1 ? many : &one; }
    static uint32_t roundUp(size_t wanted) {
        uint32_t rounded = 2;
        while (rounded < wanted)
            rounded *= 2;
        return rounded;
    }
    void moveTo(uint32_t newCapacity) {
        T** grown = static_cast<T**>(takePooledBlock(newCapacity * sizeof(T*)));
        if (count) std::memcpy(grown, entries(), count * sizeof(T*));
        if (capacity > 1) givePooledBlock(many, capacity * sizeof(T*));
        many = grown;
        capacity = newCapacity;
    }

    union {
        T* one = nullptr;
        T** many;
    };
    uint32_t count = 0;
    uint32_t capacity = 1;
};

} // namespace engine
