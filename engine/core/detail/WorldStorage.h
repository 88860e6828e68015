// Inside the world's files only: object storage and the tree walks they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Scene objects are stored in place, in chunks that never move, so an object keeps its address
// for its whole life; a destroyed object's slot is reused, the last freed first, so a spawn after
// a destroy writes memory still in the cache. Chunks of 32: a deque's blocks hold two objects
// each, which made every other spawned object an allocation. The world builds and ends each
// object itself (allocateObject, releaseObject), and an engaged flag after each object was one
// more cache line to touch for every object destroyed: a free slot holds the number of the next
// free one in its first bytes instead.
// A world's chunks go back to a process-wide pool when it ends, so the next world (a scene
// switch, a test) spawns into memory already faulted in instead of asking the heap for 6 KB blocks.
struct World::ObjectStorage {
    static constexpr size_t kChunkSlots = 32;
    struct Chunk {
        alignas(SceneObject) std::byte bytes[kChunkSlots][sizeof(SceneObject)];
    };
    std::vector<std::unique_ptr<Chunk>> chunks;
    uint32_t slotCount = 0;
    uint32_t firstFreeSlot = kNoSlot;

    ObjectStorage() = default;
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;
    // Every object is gone by now: the world destroys them all first.
    ~ObjectStorage() {
        for (std::unique_ptr<Chunk>& chunk : chunks)
            spareChunks().push_back(std::move(chunk));
    }
    void* operator[](uint32_t slot) {
        return chunks[slot / kChunkSlots]->bytes[slot % kChunkSlots];
    }
    SceneObject& object(uint32_t slot) {
        return *std::launder(reinterpret_cast<SceneObject*>((*this)[slot]));
    }
    uint32_t takeSlot() {
        if (firstFreeSlot != kNoSlot) {
            const uint32_t slot = firstFreeSlot;
            std::memcpy(&firstFreeSlot, (*this)[slot], sizeof firstFreeSlot);
            return slot;
        }
        if (slotCount == chunks.size() * kChunkSlots) {
            std::vector<std::unique_ptr<Chunk>>& spare = spareChunks();
            if (spare.empty()) {
                // Default-initialised, so the raw bytes are not cleared first (libc++ 14 has no
                // make_unique_for_overwrite to say so).
                chunks.push_back(std::unique_ptr<Chunk>(new Chunk));
            } else {
                chunks.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        return slotCount++;
    }
    // The slot's object has ended.
    void freeSlot(uint32_t slot) {
        std::memcpy((*this)[slot], &firstFreeSlot, sizeof firstFreeSlot);
        firstFreeSlot = slot;
    }
    static std::vector<std::unique_ptr<Chunk>>& spareChunks() {
        static std::vector<std::unique_ptr<Chunk>> pool;
        return pool;
    }
};

namespace detail {

template <typename F> inline void forEachPreorder(SceneObject& root, F&& f) {
    f(root);
    // Index-based: a hook may add children while we walk.
    for (size_t i = 0; i < root.children().size(); ++i)
        forEachPreorder(*root.children()[i], f);
}

// The tree walks of start(), refreshActivity() and destroyNow() list their objects here, kept warm
// so that spawning, activity changes and destruction allocate nothing once a scene runs. Hooks run
// inside a walk may start or destroy other trees, so each walk owns the entries above those it
// found and gives them back when it ends: a stack, read by position because a nested walk may
// move it.
template <typename Entry> struct WalkStack {
    std::vector<Entry>& list = shared();
    const size_t base = list.size();
    WalkStack() = default;
    WalkStack(const WalkStack&) = delete;
    WalkStack& operator=(const WalkStack&) = delete;
    ~WalkStack() { list.resize(base); }
    static std::vector<Entry>& shared() {
        static std::vector<Entry> entries;
        return entries;
    }
};
using WalkList = WalkStack<SceneObject*>;

template <typename List> List& listFor(std::vector<List>& lists, size_t key) {
    if (lists.size() <= key) lists.resize(key + 1);
    return lists[key];
}

} // namespace detail
} // namespace engine
