// Inside the physics module: the Bullet world, the body behind each Rigidbody and lone collider,
// and the bookkeeping that keeps them in step with the scene. Nothing outside the folder includes
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/BlockPool.h"
#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeCache.h"

namespace engine {

class PhysicsWorld;
class SceneObject;
class World;

namespace detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
bool isFinite(Vec3 v);

// The Rigidbody settings last written to its body, to notice what the registry changed.
struct AppliedBody {
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    bool isDebris = false;
    float drag = 0;
    float angularDrag = 0;
    Freeze constraints = Freeze::None;
    Vec3 velocity;
    Vec3 angularVelocity;
};

// A collider in a body, and what its shape was built from.
struct ColliderEntry {
    Collider* collider = nullptr;
    ColliderShape shape;
    Vec3 center;
    Vec3 scale;
    bool isTrigger = false;
};

// One Bullet body: a Rigidbody with its colliders, or a lone collider (static, or kinematic
// once code has moved its object). Its index in a compound shape is its collider's index here.
class PhysicsState;

struct BodyRecord {
    uint32_t id = 0;
    PhysicsState* state = nullptr;
    SceneObject* object = nullptr;  // whose pose the body follows and writes
    Rigidbody* rigidbody = nullptr; // null for a lone collider
    Rigidbody* group = nullptr;     // bodies of one group never meet: a body and its own triggers
    std::vector<ColliderEntry> colliders;
    std::unique_ptr<btRigidBody> body;
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<btCollisionShape*> heldShapes;
    Vec3 offset;  // body origin in the object's frame, scaled
    Vec3 lastPos; // the object's pose when the body last matched it
    Quat lastRot;
    AppliedBody applied;
    std::optional<Vec3> movePos; // movePosition / moveRotation targets for the next step
    std::optional<Quat> moveRot;
    size_t slot = 0; // index in PhysicsState::records
    bool needsBuild = true;
    bool inWorld = false;
    bool isMovable = false; // a lone collider that code has moved: kinematic from then on
    bool wasActive = false;
};

// What a contact that began during a step tells each side, resolved to handles so that hooks
// that destroy or disable things cannot leave it dangling.
struct PendingContact {
    ComponentHandle collider[2];
    ObjectHandle object[2];     // the collider's object
    ObjectHandle bodyObject[2]; // the Rigidbody's object when it is another one
    Vec3 point;
    Vec3 normalOnB; // from B towards A
    Vec3 velocity[2];
    bool isTrigger = false;
};

class PhysicsState;

struct PairFilter : btOverlapFilterCallback {
    const PhysicsState* state = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

class PhysicsState {
  public:
    PhysicsState(PhysicsWorld& owner, World& world);
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;
    ~PhysicsState();

    // Components joining and leaving the world.
    void addRigidbody(Rigidbody& rigidbody);
    void removeRigidbody(Rigidbody& rigidbody);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void rigidbodyChanged(Rigidbody& rigidbody);
    // The body of a registered Rigidbody, built now if it was waiting; null otherwise.
    btRigidBody* liveBody(Rigidbody& rigidbody);
    void syncVelocities(BodyRecord& record);

    void step(float stepSeconds);
    void deliverContacts();
    void flush();

    std::vector<Collider*> overlapSphere(Vec3 center, float radius, bool includeTriggers);
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      bool hitTriggers, const SceneObject* skipped = nullptr);
    void sphereCastAll(Vec3 from, Vec3 to, float radius, const SceneObject* skipped,
                       std::vector<RaycastHit>& hits);
    std::optional<RaycastHit> sweepCapsule(const CapsuleSweep& sweep);
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool isIgnoring(const Collider& a, const Collider& b) const;
    bool isIgnored(const BodyRecord& a, const BodyRecord& b) const;

    Vec3 gravity() const { return gravityVector; }
    void setGravity(Vec3 gravity);
    size_t bodyCount() const { return static_cast<size_t>(dynamics->getNumCollisionObjects()); }
    long long stepCount() const { return steps; }

    void contactStarted(const btPersistentManifold& manifold, BodyRecord& a, BodyRecord& b);
    void contactEnded(const BodyRecord& a, const BodyRecord& b);

  private:
    BodyRecord& newRecord(SceneObject& object);
    void destroyRecord(BodyRecord& record);
    void recycle(BodyRecord& record);
    static btRigidBody::btRigidBodyConstructionInfo bodyInfo(btCollisionShape* shape);
    void markBuild(BodyRecord& record);
    void build(BodyRecord& record);
    void buildShape(BodyRecord& record);
    void releaseShapes(BodyRecord& record);
    void removeFromWorld(BodyRecord& record);
    void applySettings(BodyRecord& record, bool all);
    void placeCollider(Collider& collider);
    void detachCollider(Collider& collider);
    void syncPoses();
    void writeBack();
    void deliverSide(const PendingContact& contact, int side);
    Collider* colliderAt(const BodyRecord& record, int index) const;
    btTransform bodyPose(const BodyRecord& record, Vec3 position, Quat rotation) const;
    static Rigidbody* nearestRigidbody(SceneObject& object);

    PhysicsWorld& owner;
    World& world;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    PairFilter filter;
    ShapeCache shapes;
    btEmptyShape emptyShape;
    Vec3 gravityVector{0, -PhysicsSettings::gravity, 0};

    std::vector<std::unique_ptr<BodyRecord>> records;
    // Records of bodies gone, emptied, for the next ones: a spawned car takes a destroyed one's.
    std::vector<std::unique_ptr<BodyRecord>> spareRecords;
    std::vector<BodyRecord*> waiting; // records to build before the next step or query
    uint32_t nextRecordId = 1;
    long long steps = 0;

    struct IgnoredPair {
        const Collider* a;
        const Collider* b;
    };
    std::vector<IgnoredPair> ignored;
    // Manifolds touching per pair of bodies: a pair begins when its count leaves zero.
    // Its nodes come from the block pool: a car meeting the street makes four pairs.
    static constexpr size_t kTouchingPairsReserved = 1024;
    static constexpr size_t kContactsReserved = 256;
    std::unordered_map<uint64_t, int, std::hash<uint64_t>, std::equal_to<>,
                       PoolAllocator<std::pair<const uint64_t, int>>>
        touching;
    std::vector<PendingContact> contacts;
    std::vector<PendingContact> delivering;
    std::vector<ComponentHandle> hookTargets;
    std::vector<Collider*> rechecked;
    std::vector<Collider*> colliderList; // a body's colliders while it joins or leaves
};

} // namespace detail
} // namespace engine
