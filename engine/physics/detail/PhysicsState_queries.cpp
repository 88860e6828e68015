// The physics state's queries: sphere overlaps, ray casts, ignored pairs and capsule sweeps.
#include "engine/physics/detail/PhysicsState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSettings.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine::detail {
namespace {

// How squarely a swept sphere must run into a face for it to count: about 0.06 degrees off
// grazing it.
constexpr float kFacingCosine = 1e-3f;

const BodyRecord* recordOfProxy(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<const BodyRecord*>(object->getUserPointer());
}

bool isTriggerProxy(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    bool includeTriggers = true;
    std::vector<std::pair<const BodyRecord*, int>> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) && recordOfProxy(proxy) &&
               (includeTriggers || !isTriggerProxy(proxy));
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        const int index = other->m_index >= 0 ? other->m_index : (probeFirst ? index1 : index0);
        hits.emplace_back(
            static_cast<const BodyRecord*>(other->getCollisionObject()->getUserPointer()), index);
        return 0;
    }
};

bool isUnder(const SceneObject* object, const SceneObject& tree) {
    for (; object; object = object->parent()) {
        if (object == &tree) return true;
    }
    return false;
}

// What a query met, for its caller; none when the hit is on no collider of the scene.
std::optional<RaycastHit> hitOn(Collider* collider, const BodyRecord& record,
                                const btVector3& point, const btVector3& normal, float distance) {
    if (!collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = collider;
    hit.object = &collider->object();
    hit.rigidbody = record.rigidbody;
    hit.point = toVec3(point);
    hit.normal = normalized(toVec3(normal));
    hit.distance = distance;
    return hit;
}

struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool hitTriggers = true;
    const SceneObject* skipped = nullptr;
    int childIndex = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* record = recordOfProxy(proxy);
        return ClosestRayResultCallback::needsCollision(proxy) && record &&
               (hitTriggers || !isTriggerProxy(proxy)) &&
               !(skipped && isUnder(record->object, *skipped));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // The ray test calls this only for hits nearer than the best so far.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

// Walks the bodies whose bounds the ray crosses. Bullet casts a ray at a convex shape by
// iteration, which misses the face of a very large box (the city's ground, kilometres across
// and metres deep) by decimetres or altogether; a box is met exactly here, by its slabs.
class RayWalker : public btBroadphaseRayCallback {
  public:
    RayWalker(const btVector3& from, const btVector3& to, RayCollector& collector)
        : from(from), to(to), collector(collector) {
        const btVector3 along = to - from;
        const btVector3 unit = along.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = unit[i] == 0 ? BT_LARGE_FLOAT : 1 / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        }
        m_lambda_max = unit.dot(along);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (collector.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!collector.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            hitBox(*object, static_cast<const btBoxShape&>(*shape));
        } else {
            const btTransform start(btQuaternion::getIdentity(), from);
            const btTransform end(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(start, end, object, shape, object->getWorldTransform(),
                                            collector);
        }
        return true;
    }

  private:
    // A ray that starts inside the box does not meet it, as with Bullet's own casts.
    void hitBox(btCollisionObject& object, const btBoxShape& box) {
        const btTransform& pose = object.getWorldTransform();
        const btTransform toLocal = pose.inverse();
        const btVector3 start = toLocal(from);
        const btVector3 along = toLocal(to) - start;
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar enter = 0;
        btScalar leave = 1;
        int face = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(along[i]) < SIMD_EPSILON) {
                if (start[i] < -half[i] || start[i] > half[i]) return;
                continue;
            }
            btScalar near = (-half[i] - start[i]) / along[i];
            btScalar far = (half[i] - start[i]) / along[i];
            btScalar nearSide = -1;
            if (near > far) {
                std::swap(near, far);
                nearSide = 1;
            }
            if (near > enter) {
                enter = near;
                face = i;
                side = nearSide;
            }
            leave = std::min(leave, far);
            if (enter > leave) return;
        }
        if (face < 0 || enter >= collector.m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[face] = side;
        btCollisionWorld::LocalRayResult result(&object, nullptr, pose.getBasis() * normal, enter);
        collector.addSingleResult(result, true);
    }

    btVector3 from;
    btVector3 to;
    RayCollector& collector;
};

} // namespace

std::vector<Collider*> PhysicsState::overlapSphere(Vec3 center, float radius,
                                                   bool includeTriggers) {
    std::vector<Collider*> found;
    if (!(radius >= 0) || !std::isfinite(radius) || !isFinite(center)) return found;
    flush();
    btSphereShape sphere(std::max(radius, PhysicsSettings::minimumSize));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.includeTriggers = includeTriggers;
    dynamics->contactTest(&probe, collector);
    for (const auto& [record, index] : collector.hits) {
        if (Collider* collider = colliderAt(*record, index)) found.push_back(collider);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::optional<RaycastHit> PhysicsState::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                bool hitTriggers, const SceneObject* skipped) {
    const Vec3 unit = normalized(direction);
    if (!isFinite(origin) || !isFinite(unit) || unit == Vec3::zero() || !(maxDistance > 0))
        return std::nullopt;
    flush();
    const float reach = std::min(maxDistance, PhysicsSettings::maximumRayDistance);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    RayCollector collector(from, to);
    collector.hitTriggers = hitTriggers;
    collector.skipped = skipped;
    RayWalker walker(from, to, collector);
    dynamics->getBroadphase()->rayTest(from, to, walker);
    if (!collector.hasHit()) return std::nullopt;
    const auto* record =
        static_cast<const BodyRecord*>(collector.m_collisionObject->getUserPointer());
    return hitOn(colliderAt(*record, collector.childIndex), *record, collector.m_hitPointWorld,
                 collector.m_hitNormalWorld, collector.m_closestHitFraction * reach);
}

bool PhysicsState::isIgnored(const BodyRecord& a, const BodyRecord& b) const {
    for (const IgnoredPair& pair : ignored) {
        const BodyRecord* first = pair.a->link.record;
        const BodyRecord* second = pair.b->link.record;
        if ((first == &a && second == &b) || (first == &b && second == &a)) return true;
    }
    return false;
}

bool PhysicsState::isIgnoring(const Collider& a, const Collider& b) const {
    return std::any_of(ignored.begin(), ignored.end(), [&](const IgnoredPair& p) {
        return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a);
    });
}

void PhysicsState::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (!a.link.record || !b.link.record || a.link.physics != b.link.physics) {
        logError(cat("physics: ignoreCollision between \"", a.object().path(), "\" and \"",
                     b.object().path(), "\" needs two enabled colliders of one world"));
        return;
    }
    if (&a == &b || isIgnoring(a, b) == ignore) return;
    flush();
    BodyRecord& first = *a.link.record;
    BodyRecord& second = *b.link.record;
    btBroadphaseProxy* p0 = first.body->getBroadphaseHandle();
    btBroadphaseProxy* p1 = second.body->getBroadphaseHandle();
    btOverlappingPairCache* pairs = dynamics->getPairCache();
    if (ignore) {
        ignored.push_back({&a, &b});
        if (p0 && p1 && &first != &second) pairs->removeOverlappingPair(p0, p1, dispatcher.get());
        return;
    }
    std::erase_if(ignored, [&](const IgnoredPair& p) {
        return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a);
    });
    // The broadphase only pairs bodies when their bounds newly meet; pair these now.
    if (p0 && p1 && &first != &second &&
        TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) {
        pairs->addOverlappingPair(p0, p1);
    }
    first.body->activate(true);
    second.body->activate(true);
}

} // namespace engine::detail

namespace engine::detail {
// A round's path, swept every step: every collider met is wanted, not only the nearest, so that
// a round that passes through one (a wreck's pieces) still meets what stands behind it.
void PhysicsState::sphereCastAll(Vec3 from, Vec3 to, float radius, const SceneObject* skipped,
                                 std::vector<RaycastHit>& hits) {
    hits.clear();
    const float reach = length(to - from);
    if (!isFinite(from) || !isFinite(to) || !(reach > 0) || !(radius >= 0)) return;
    flush();
    // A local class may read the state's private records, as the member it sits in may.
    struct Collector : btCollisionWorld::ConvexResultCallback {
        const PhysicsState* state = nullptr;
        const SceneObject* skipped = nullptr;
        std::vector<RaycastHit>* hits = nullptr;
        float reach = 0;
        Vec3 along;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const BodyRecord* record = recordOfProxy(proxy);
            return ConvexResultCallback::needsCollision(proxy) && record &&
                   !isTriggerProxy(proxy) && !(skipped && isUnder(record->object, *skipped));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const auto* record =
                static_cast<const BodyRecord*>(result.m_hitCollisionObject->getUserPointer());
            const int index =
                result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* collider = state->colliderAt(*record, index);
            if (!collider) return m_closestHitFraction;
            const btVector3 normal =
                normalInWorldSpace ? result.m_hitNormalLocal
                                   : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                         result.m_hitNormalLocal;
            // Only a face the sphere runs into is met. A sweep that starts inside a collider
            // gets from the solver a hit at its start with a normal across the path, which the
            // processor's rounding decides: one machine reports it and another does not.
            const Vec3 facing = normalized(toVec3(normal));
            if (!(dot(facing, along) < -kFacingCosine)) return m_closestHitFraction;
            RaycastHit hit;
            hit.collider = collider;
            hit.object = &collider->object();
            hit.rigidbody = record->rigidbody;
            hit.point = toVec3(result.m_hitPointLocal); // world space for a convex sweep
            hit.normal = facing;
            hit.distance = result.m_hitFraction * reach;
            hits->push_back(hit);
            // Not narrowing the sweep to this hit keeps the colliders beyond it in view.
            return m_closestHitFraction;
        }
    };
    Collector collector;
    collector.state = this;
    collector.skipped = skipped;
    collector.hits = &hits;
    collector.reach = reach;
    collector.along = (to - from) / reach;
    // The candidates come from the box around the path, not from the world's own sweep: its
    // ray walk through the city's bounds cost as much as the rounds' bodies had.
    struct Candidates : btBroadphaseAabbCallback {
        Collector* collector = nullptr;
        btConvexShape* shape = nullptr;
        btTransform start;
        btTransform end;

        bool process(const btBroadphaseProxy* proxy) override {
            auto* handle = const_cast<btBroadphaseProxy*>(proxy);
            if (!collector->needsCollision(handle)) return true;
            auto* object = static_cast<btCollisionObject*>(handle->m_clientObject);
            btCollisionWorld::objectQuerySingle(shape, start, end, object,
                                                object->getCollisionShape(),
                                                object->getWorldTransform(), *collector, 0);
            return true;
        }
    };
    const float grown = std::max(radius, PhysicsSettings::minimumSize);
    btSphereShape sphere(grown);
    Candidates candidates;
    candidates.collector = &collector;
    candidates.shape = &sphere;
    candidates.start = btTransform(btQuaternion::getIdentity(), toBt(from));
    candidates.end = btTransform(btQuaternion::getIdentity(), toBt(to));
    const btVector3 margin(grown, grown, grown);
    btVector3 low = toBt(from);
    btVector3 high = low;
    low.setMin(toBt(to));
    high.setMax(toBt(to));
    broadphase->aabbTest(low - margin, high + margin, candidates);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    // A compound body can answer once per child shape for the same collider: keep the nearest.
    for (size_t i = 1; i < hits.size();) {
        const bool seen =
            std::any_of(hits.begin(), hits.begin() + static_cast<long>(i),
                        [&](const RaycastHit& h) { return h.collider == hits[i].collider; });
        if (seen)
            hits.erase(hits.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

namespace {

// The nearest surface the capsule runs into. A surface it moves along or away from (the floor
// under a walker, a wall it slides off) does not stop it: starting in touch with the floor, a
// sweep would otherwise end at once.
struct CapsuleSweepCollector : btCollisionWorld::ClosestConvexResultCallback {
    CapsuleSweepCollector(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), motion((to - from).normalized()) {}
    btVector3 motion;
    const SceneObject* skipped = nullptr;
    int childIndex = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* record = recordOfProxy(proxy);
        return ClosestConvexResultCallback::needsCollision(proxy) && record &&
               !isTriggerProxy(proxy) && !(skipped && isUnder(record->object, *skipped));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        if (normal.dot(motion) > -1e-3f) return 1;
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

} // namespace

std::optional<RaycastHit> PhysicsState::sweepCapsule(const CapsuleSweep& sweep) {
    const Vec3 from = sweep.from;
    const Vec3 to = sweep.to;
    if (!isFinite(from) || !isFinite(to) || !(sweep.radius > 0) || !std::isfinite(sweep.height) ||
        from == to)
        return std::nullopt;
    flush();
    const float r =
        std::clamp(sweep.radius, PhysicsSettings::minimumSize, PhysicsSettings::maximumSize);
    const float cylinder = std::clamp(sweep.height - 2 * r, 0.0f, PhysicsSettings::maximumSize);
    btCapsuleShape capsule(r, cylinder);
    const btTransform start(btQuaternion::getIdentity(), toBt(from));
    const btTransform end(btQuaternion::getIdentity(), toBt(to));
    CapsuleSweepCollector collector(start.getOrigin(), end.getOrigin());
    collector.skipped = sweep.skipped;
    dynamics->convexSweepTest(&capsule, start, end, collector);
    if (!collector.hasHit()) return std::nullopt;
    const auto* record =
        static_cast<const BodyRecord*>(collector.m_hitCollisionObject->getUserPointer());
    return hitOn(colliderAt(*record, collector.childIndex), *record, collector.m_hitPointWorld,
                 collector.m_hitNormalWorld, collector.m_closestHitFraction * length(to - from));
}

} // namespace engine::detail
