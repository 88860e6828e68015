// Memory for the small records a scene makes and ends all the time (components, physics records):
// a freed block is kept by its size and handed out again, so a warm scene spawns without the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace engine {

// The game's thread only. Blocks up to kLargestPooledBlock bytes are kept for reuse for the
// process's life (a scene's peak, never more); larger ones go straight to the heap. Every block
// is aligned for any plain type (alignof(std::max_align_t)).
inline constexpr size_t kLargestPooledBlock = 4096;
void* takePooledBlock(size_t bytes);
void givePooledBlock(void* block, size_t bytes) noexcept;

// A base for a class whose objects are made with new and delete: `new` takes a pooled block.
// Over-aligned types go to the heap's aligned form.
struct PoolAllocated {
    static void* operator new(size_t bytes) { return takePooledBlock(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept {
        givePooledBlock(block, bytes);
    }
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* block, size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }
};

// An allocator for node-based containers (maps, lists): single nodes come from the pool, arrays
// (a hash map's buckets) from the heap.
template <typename T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t count) {
        if (count == 1 && alignof(T) <= alignof(std::max_align_t))
            return static_cast<T*>(takePooledBlock(sizeof(T)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* p, size_t count) noexcept {
        if (count == 1 && alignof(T) <= alignof(std::max_align_t))
            givePooledBlock(p, sizeof(T));
        else
            std::allocator<T>().deallocate(p, count);
    }
    template <typename U> friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) {
        return true;
    }
};

} // namespace engine
