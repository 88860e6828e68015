// The shared collision shapes and their user counts.
#include "engine/physics/detail/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine::detail {
namespace {

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& key) {
    switch (key.kind) {
    case ShapeKey::Sphere:
        return std::make_unique<btSphereShape>(key.a);
    case ShapeKey::Capsule:
        if (key.c == 0) return std::make_unique<btCapsuleShapeX>(key.a, key.b);
        if (key.c == 2) return std::make_unique<btCapsuleShapeZ>(key.a, key.b);
        return std::make_unique<btCapsuleShape>(key.a, key.b);
    default:
        return std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
    }
}

} // namespace

btCollisionShape* ShapeCache::acquire(const ShapeKey& key) {
    Entry& entry = entries[key];
    if (!entry.shape) {
        entry.shape = makeShape(key);
        keys[entry.shape.get()] = key;
    }
    ++entry.users;
    return entry.shape.get();
}

void ShapeCache::release(btCollisionShape* shape) {
    auto key = keys.find(shape);
    if (key == keys.end()) return;
    auto entry = entries.find(key->second);
    if (--entry->second.users > 0) return;
    keys.erase(key);
    entries.erase(entry);
}

} // namespace engine::detail
