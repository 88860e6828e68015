// Replaces the global operator new and delete of robocity_bench with malloc and free plus a count
// while one is asked for, so a workload can show that a steady frame allocates nothing.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Two process-wide atomics link the replaced operators to the benchmark: plain, array and nothrow
// new go through allocate, aligned new through allocateAligned, and both call count before asking
// for memory. startCounting opens a span; stopCounting closes it and returns the total. Both paths
// take memory from the C heap, so every form of delete can end in std::free.
std::atomic<bool> isCounting{false};
std::atomic<uint64_t> allocations{0};

void count() {
    if (isCounting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    count();
    // malloc(0) may return null, which would pass for exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    count();
    // With size 100 and alignment 64, the rounding below gives (100 + 63) / 64 * 64 = 128.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

} // namespace

void bench::startCounting() {
    // Cleared before the flag goes up; the other order could wipe out another thread's first
    // counts.
    allocations.store(0);
    isCounting.store(true);
}

uint64_t bench::stopCounting() {
    isCounting.store(false);
    return allocations.load();
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The exception must end here: leaving a noexcept function, it would terminate the program.
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
