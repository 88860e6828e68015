// Collision shapes shared by every collider of the same kind and size (a thousand crates use one
// box).
#pragma once

#include <map>
#include <tuple>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/BlockPool.h"

namespace engine::detail {

// Sizes are final: scaled, sanitised, in metres.
struct ShapeKey {
    enum Kind { Box, Sphere, Capsule };
    int kind = Box;
    float a = 0, b = 0,
          c = 0; // box: half extents; sphere: radius; capsule: radius, cylinder length, axis

    friend bool operator<(const ShapeKey& l, const ShapeKey& r) {
        return std::tie(l.kind, l.a, l.b, l.c) < std::tie(r.kind, r.a, r.b, r.c);
    }
};

class ShapeCache {
  public:
    ShapeCache() = default;
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;
    ~ShapeCache();

    // The shared shape, made on first use; every acquire needs one release.
    btCollisionShape* acquire(const ShapeKey& key);
    void release(btCollisionShape* shape);
    size_t size() const { return entries.size(); }

  private:
    // Shapes and the maps' nodes live in the block pool: a car spawned at a new size takes the
    // memory of the shape a destroyed one let go.
    struct Entry {
        btCollisionShape* shape = nullptr;
        size_t bytes = 0;
        int users = 0;
    };
    static void destroyShape(Entry& entry);

    std::map<ShapeKey, Entry, std::less<ShapeKey>, PoolAllocator<std::pair<const ShapeKey, Entry>>>
        entries;
    std::map<const btCollisionShape*, ShapeKey, std::less<const btCollisionShape*>,
             PoolAllocator<std::pair<const btCollisionShape* const, ShapeKey>>>
        keys;
};

} // namespace engine::detail
