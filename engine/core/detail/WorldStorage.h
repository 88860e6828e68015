// Inside the world's files only: object storage and the tree walks they share.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Scene objects are stored in place, in chunks that never move, so an object keeps its address
// for its whole life; a destroyed object's slot is reused. Chunks of 32: a deque's blocks hold
// two objects each, which made every other spawned object an allocation.
struct World::ObjectStorage {
    static constexpr size_t kChunkSlots = 32;
    using Chunk = std::array<std::optional<SceneObject>, kChunkSlots>;
    std::vector<std::unique_ptr<Chunk>> chunks;
    size_t slotCount = 0;
    std::vector<size_t> freeSlots;

    std::optional<SceneObject>& operator[](size_t slot) { return (*chunks[slot / kChunkSlots])[slot % kChunkSlots]; }
    size_t addSlot() {
        if (slotCount == chunks.size() * kChunkSlots) chunks.push_back(std::make_unique<Chunk>());
        return slotCount++;
    }
};

namespace detail {

template <typename F> inline void forEachPreorder(SceneObject& root, F&& f) {
    f(root);
    // Index-based: a hook may add children while we walk.
    for (size_t i = 0; i < root.children().size(); ++i) forEachPreorder(*root.children()[i], f);
}

// The tree walks of start() and destroyNow() list their objects here, kept warm so that spawning
// and destroying allocate nothing once a scene runs. Hooks run inside a walk may start or destroy
// other trees, so each walk owns the entries above those it found and gives them back when it
// ends: a stack, read by position because a nested walk may move it.
struct WalkList {
    std::vector<SceneObject*>& list = shared();
    const size_t base = list.size();
    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;
    ~WalkList() { list.resize(base); }
    static std::vector<SceneObject*>& shared() {
        static std::vector<SceneObject*> entries;
        return entries;
    }
};

inline IndexList& listFor(std::vector<IndexList>& lists, NameId key) {
    if (lists.size() <= key) lists.resize(key + 1);
    return lists[key];
}

} // namespace detail
} // namespace engine
