// The pooled blocks: one free list per 16-byte size class, threaded through the free blocks.
#include "engine/core/BlockPool.h"

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define ROBOCITY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROBOCITY_ASAN 1
#endif
#endif
#ifdef ROBOCITY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

constexpr size_t kClassBytes = 16;
constexpr size_t kClassCount = kLargestPooledBlock / kClassBytes + 1;

// Plain pointers, constant-initialised and never destroyed: a component ended while the process
// exits, after every other static is gone, still finds its list.
void* freeBlocks[kClassCount];

// Zero bytes take the smallest class: every block has room for its link.
size_t sizeClass(size_t bytes) {
    return bytes ? (bytes + kClassBytes - 1) / kClassBytes : 1;
}

// The sanitizers still see a use after destruction: a free block is poisoned but for its link.
void poison(void* block, size_t bytes) {
#ifdef ROBOCITY_ASAN
    ASAN_POISON_MEMORY_REGION(static_cast<std::byte*>(block) + sizeof(void*),
                              bytes - sizeof(void*));
#else
    (void)block;
    (void)bytes;
#endif
}

void unpoison(void* block, size_t bytes) {
#ifdef ROBOCITY_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace

void* takePooledBlock(size_t bytes) {
    if (bytes > kLargestPooledBlock) return ::operator new(bytes);
    const size_t sizeClassIndex = sizeClass(bytes);
    const size_t classBytes = sizeClassIndex * kClassBytes;
    void* block = freeBlocks[sizeClassIndex];
    if (!block) return ::operator new(classBytes);
    unpoison(block, classBytes);
    std::memcpy(&freeBlocks[sizeClassIndex], block, sizeof(void*));
    return block;
}

void givePooledBlock(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClassIndex = sizeClass(bytes);
    std::memcpy(block, &freeBlocks[sizeClassIndex], sizeof(void*));
    freeBlocks[sizeClassIndex] = block;
    poison(block, sizeClassIndex * kClassBytes);
}

} // namespace engine
