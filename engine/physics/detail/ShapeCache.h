// Collision shapes shared by every collider of the same kind and size (a thousand crates use one
// box).
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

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
    // The shared shape, made on first use; every acquire needs one release.
    btCollisionShape* acquire(const ShapeKey& key);
    void release(btCollisionShape* shape);
    size_t size() const { return entries.size(); }

  private:
    struct Entry {
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    std::map<ShapeKey, Entry> entries;
    std::map<const btCollisionShape*, ShapeKey> keys;
};

} // namespace engine::detail
