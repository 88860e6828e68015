// A scene object's list of children or components: two entries in place, more in a pooled block.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>

#include "engine/core/BlockPool.h"

namespace engine {

// Most objects have at most two children and two components, so the list is two pointers inside
// the object (a std::vector was 24 bytes and always asked the heap for its first entry).
// In place, an entry is never null, so the nulls after the entries say how many there are. Past
// two, the entries move to a block of the block pool that starts with the count and the room,
// and the second pointer holds a mark that says so; the block doubles as it fills and goes back
// to the pool when the list is down to two again or cleared. The list does not own its entries.
template <typename T> class PointerList {
  public:
    PointerList() = default;
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    ~PointerList() { clear(); }

    bool empty() const { return size() == 0; }
    size_t size() const {
        return isSpilled() ? spill()->count : (words[0] != nullptr) + (words[1] != nullptr);
    }
    T* const* begin() const { return isSpilled() ? spill()->entries() : words; }
    T* const* end() const { return begin() + size(); }
    T* operator[](size_t i) const {
        assert(i < size());
        return begin()[i];
    }
    std::span<T* const> items() const { return {begin(), size()}; }

    // Room for `wanted` entries without growing again (a copy of a template's list).
    void reserve(size_t wanted) {
        if (wanted > kInPlace && wanted > room()) spillTo(wanted);
    }
    void push_back(T* item) {
        assert(item);
        if (!isSpilled()) {
            if (!words[0]) {
                words[0] = item;
                return;
            }
            if (!words[1]) {
                words[1] = item;
                return;
            }
            spillTo(2 * kInPlace);
        } else if (spill()->count == spill()->room) {
            spillTo(2 * spill()->room);
        }
        Spill* s = spill();
        s->entries()[s->count++] = item;
    }
    // Removes entry i; those after it move down one place, keeping their order.
    void erase(size_t i) {
        assert(i < size());
        if (!isSpilled()) {
            if (i == 0) words[0] = words[1];
            words[1] = nullptr;
            return;
        }
        Spill* s = spill();
        T** entries = s->entries();
        std::memmove(entries + i, entries + i + 1, (s->count - i - 1) * sizeof(T*));
        // A reserved block may hold fewer than two.
        if (--s->count <= kInPlace) {
            T* first = s->count > 0 ? entries[0] : nullptr;
            T* second = s->count > 1 ? entries[1] : nullptr;
            giveBack(s);
            words[0] = first;
            words[1] = second;
        }
    }
    void clear() {
        if (isSpilled()) giveBack(spill());
        words[0] = words[1] = nullptr;
    }

  private:
    static constexpr size_t kInPlace = 2;
    struct Spill {
        uint32_t count;
        uint32_t room;
        T** entries() { return reinterpret_cast<T**>(this + 1); }
    };
    static_assert(sizeof(Spill) == sizeof(T*));
    // The block and the mark pass through integers into the pointers' places, where they are only
    // ever compared and converted back. The mark is no address an entry can have: entries are
    // objects, aligned far past one byte.
    static T* spilledMark() { return reinterpret_cast<T*>(uintptr_t{1}); }

    bool isSpilled() const { return words[1] == spilledMark(); }
    Spill* spill() const { return reinterpret_cast<Spill*>(reinterpret_cast<uintptr_t>(words[0])); }
    size_t room() const { return isSpilled() ? spill()->room : kInPlace; }
    static size_t blockBytes(size_t room) { return sizeof(Spill) + room * sizeof(T*); }
    static void giveBack(Spill* s) { givePooledBlock(s, blockBytes(s->room)); }

    void spillTo(size_t wanted) {
        uint32_t room = 2 * kInPlace;
        while (room < wanted)
            room *= 2;
        Spill* grown = new (takePooledBlock(blockBytes(room))) Spill{0, room};
        const size_t count = size();
        std::memcpy(grown->entries(), begin(), count * sizeof(T*));
        grown->count = static_cast<uint32_t>(count);
        if (isSpilled()) giveBack(spill());
        words[0] = reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(grown));
        words[1] = spilledMark();
    }

    // In place: the entries, null past the last. Spilled: the block, and the mark.
    T* words[kInPlace] = {nullptr, nullptr};
};

} // namespace engine
