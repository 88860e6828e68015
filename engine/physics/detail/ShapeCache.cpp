// The shared collision shapes and their user counts.
#include "engine/physics/detail/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cstddef>
#include <new>

namespace engine::detail {
namespace {

struct MadeShape {
    btCollisionShape* shape;
    size_t bytes;
};

// The size travels with the shape because the pool needs it to take the block back. The assertion
// rejects a shape that needs stricter alignment than ordinary allocations have.
template <typename Shape, typename... Args> MadeShape make(Args... args) {
    static_assert(alignof(Shape) <= alignof(std::max_align_t));
    return {new (takePooledBlock(sizeof(Shape))) Shape(args...), sizeof(Shape)};
}

// Built in a pooled block, not through the shape class's own allocator.
MadeShape makeShape(const ShapeKey& key) {
    switch (key.kind) {
    case ShapeKey::Sphere:
        return make<btSphereShape>(key.a);
    case ShapeKey::Capsule:
        // The third value picks the capsule's axis: 0 is X, 2 is Z, and anything else is Y,
        // Bullet's default.
        if (key.c == 0) return make<btCapsuleShapeX>(key.a, key.b);
        if (key.c == 2) return make<btCapsuleShapeZ>(key.a, key.b);
        return make<btCapsuleShape>(key.a, key.b);
    default:
        return make<btBoxShape>(btVector3(key.a, key.b, key.c));
    }
}

} // namespace

// Destroys the remaining shapes whatever their user counts, so no body may still use one by now.
ShapeCache::~ShapeCache() {
    for (auto& [key, entry] : entries)
        destroyShape(entry);
}

void ShapeCache::destroyShape(Entry& entry) {
    entry.shape->~btCollisionShape();
    givePooledBlock(entry.shape, entry.bytes);
}

// A new key gets an empty entry, whose null shape triggers the build; keys maps the shape back for
// release.
btCollisionShape* ShapeCache::acquire(const ShapeKey& key) {
    Entry& entry = entries[key];
    if (!entry.shape) {
        const MadeShape made = makeShape(key);
        entry.shape = made.shape;
        entry.bytes = made.bytes;
        keys[entry.shape] = key;
    }
    ++entry.users;
    return entry.shape;
}

void ShapeCache::release(btCollisionShape* shape) {
    auto key = keys.find(shape);
    if (key == keys.end()) return;
    auto entry = entries.find(key->second);
    // With two users, the first release only lowers the count and the second destroys the shape.
    // Unknown pointers were ignored above.
    if (--entry->second.users > 0) return;
    keys.erase(key);
    destroyShape(entry->second);
    entries.erase(entry);
}

} // namespace engine::detail
