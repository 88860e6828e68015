// The physics state's bodies: records for Rigidbodies and lone colliders, building their shapes,
// and moving colliders between bodies as components come and go.
#include "engine/physics/detail/PhysicsState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {
namespace {

// Reads back the user pointer that build and recycle set on the bodies. An object without one
// gives null, so callers must check.
BodyRecord* recordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

// Bullet passes only the manifold, so the state that gets the event is found through the first
// body's record. A pair with a recordless side is dropped.
void contactStartedHook(btPersistentManifold* const& manifold) {
    BodyRecord* a = recordOf(manifold->getBody0());
    BodyRecord* b = recordOf(manifold->getBody1());
    if (a && b) a->state->contactStarted(*manifold, *a, *b);
}

void contactEndedHook(btPersistentManifold* const& manifold) {
    const BodyRecord* a = recordOf(manifold->getBody0());
    const BodyRecord* b = recordOf(manifold->getBody1());
    if (a && b) a->state->contactEnded(*a, *b);
}

// Returns the magnitude of a length, held between minimumSize and maximumSize. It sets clamped
// when it had to step in but does not clear it, so one flag can gather the result of several
// calls, as the three sides of a box do.
float sanitizeLength(float value, bool& clamped) {
    const float size = std::fabs(value);
    // Written as a negated comparison so that NaN, which fails every comparison, lands here and
    // becomes the minimum. Infinity passes on to the upper limit.
    if (!(size >= PhysicsSettings::minimumSize)) {
        clamped = true;
        return PhysicsSettings::minimumSize;
    }
    if (size > PhysicsSettings::maximumSize) {
        clamped = true;
        return PhysicsSettings::maximumSize;
    }
    return size;
}

// Any axis other than 0 or 2 reads y, matching the capsule's fallback axis.
float axisOf(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

// The shared shape of a collider at an object scale, with every size made usable.
ShapeKey shapeKeyOf(const ColliderShape& shape, Vec3 objectScale, bool& clamped) {
    // A mirrored object has negative scales; only their magnitude matters for size.
    const Vec3 s{std::fabs(objectScale.x), std::fabs(objectScale.y), std::fabs(objectScale.z)};
    ShapeKey key;
    switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
        key.kind = ShapeKey::Sphere;
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        key.a = sanitizeLength(shape.size.x * std::max({s.x, s.y, s.z}), clamped);
        break;
    case ColliderShape::Kind::Capsule: {
        // An axis outside 0 to 2 is treated as 1, the y axis.
        const int axis = shape.axis >= 0 && shape.axis <= 2 ? shape.axis : 1;
        float across = 0;
        // The radius follows the larger of the two scales across the capsule's axis. For a y
        // capsule at scale (2, 5, 3) that is 3, while the 5 stretches only the height.
        for (int i = 0; i < 3; ++i) {
            if (i != axis) across = std::max(across, axisOf(s, i));
        }
        key.kind = ShapeKey::Capsule;
        key.a = sanitizeLength(shape.size.x * across, clamped);
        const float height = std::fabs(shape.size.y * axisOf(s, axis));
        // The key holds the straight part between the round ends, not the full height. Height 2
        // with radius 0.5 leaves 1; height 0.8 with the same radius would leave -0.2, so it
        // becomes 0 and the capsule is just a ball. A height that is not finite also gives 0.
        key.b = std::isfinite(height)
                    ? std::min(std::max(0.0f, height - 2 * key.a), PhysicsSettings::maximumSize)
                    : 0;
        key.c = static_cast<float>(axis);
        break;
    }
    case ColliderShape::Kind::Box:
        key.kind = ShapeKey::Box;
        // The limits apply to the full side, which is then halved because the key holds half
        // extents: size 2 at scale 3 is a side of 6 and a key of 3.
        key.a = sanitizeLength(shape.size.x * s.x, clamped) / 2;
        key.b = sanitizeLength(shape.size.y * s.y, clamped) / 2;
        key.c = sanitizeLength(shape.size.z * s.z, clamped) / 2;
        break;
    }
    return key;
}

// Builds Bullet's per-axis multipliers: 0 stops motion on a frozen axis, 1 leaves it free.
btVector3 factors(Freeze frozen, Freeze x, Freeze y, Freeze z) {
    return {hasFreeze(frozen, x) ? 0.0f : 1.0f, hasFreeze(frozen, y) ? 0.0f : 1.0f,
            hasFreeze(frozen, z) ? 0.0f : 1.0f};
}

} // namespace

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Decides whether two overlapping bounds become a pair at all. Both sides' group masks must accept
// each other first; then bodies of one group are refused, and last the ignored collider pairs are
// looked up.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
    }
    const BodyRecord* a = recordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const BodyRecord* b = recordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Objects without a record have no group or ignore list, so the masks alone decide.
    if (!a || !b) return true;
    // The null test matters: lone colliders away from any Rigidbody all have a null group and
    // would otherwise count as one group.
    if (a->group && a->group == b->group) return false;
    return !state->isIgnored(*a, *b);
}

// Each Bullet object keeps raw pointers to the ones made before it, so the members must stay
// declared in this order: the dynamics world is built after, and destroyed before, the parts it
// uses.
PhysicsState::PhysicsState(PhysicsWorld& physicsWorld, World& gameWorld)
    : owner(physicsWorld), world(gameWorld),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                         solver.get(), configuration.get())) {
    // Must be set before any body enters the world, since the filter asks this state about ignored
    // pairs.
    filter.state = this;
    // Room for a busy city's touching pairs and a step's new contacts from the start: a car
    // landing in the street must not be what grows them.
    touching.reserve(kTouchingPairsReserved);
    contacts.reserve(kContactsReserved);
    delivering.reserve(kContactsReserved);
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dynamics->setGravity(toBt(gravityVector));
    dynamics->getSolverInfo().m_numIterations = PhysicsSettings::solverIterations;
    // Static colliders are moved only by us, and we refresh their bounds when we do.
    dynamics->setForceUpdateAllAabbs(false);
    // The hooks are process-wide; they find the right world through the bodies.
    gContactStartedCallback = &contactStartedHook;
    gContactEndedCallback = &contactEndedHook;
}

// Bodies leave the world and give back their shapes while the world and the shape cache still
// exist. The links are cleared because components may outlive this state and would otherwise keep
// pointers to freed records.
PhysicsState::~PhysicsState() {
    for (auto& record : records) {
        removeFromWorld(*record);
        releaseShapes(*record);
        if (record->rigidbody) record->rigidbody->link.clear();
        for (ColliderEntry& entry : record->colliders)
            entry.collider->link.clear();
    }
    records.clear();
}

// Takes a spare record if there is one, otherwise allocates. The record is held by pointer, so the
// returned reference stays good when the list grows or is reordered.
BodyRecord& PhysicsState::newRecord(SceneObject& object) {
    std::unique_ptr<BodyRecord> record;
    if (spareRecords.empty()) {
        record = std::make_unique<BodyRecord>();
    } else {
        record = std::move(spareRecords.back());
        spareRecords.pop_back();
    }
    // A new id even for a reused record: pairs still counted under the old one never match it.
    record->id = nextRecordId++;
    record->state = this;
    record->object = &object;
    // The index the record is about to get; destroyRecord relies on it to find the record without
    // a search.
    record->slot = records.size();
    records.push_back(std::move(record));
    BodyRecord& added = *records.back();
    // Queued directly because a new or recycled record already has needsBuild set, and markBuild
    // would return without queuing it.
    waiting.push_back(&added);
    return added;
}

// Takes the record out of the world, the queue and the list, then keeps it as a spare. The record
// must stay intact until its body has left the world, because Bullet can end contacts during
// removal and the hook reads both records.
void PhysicsState::destroyRecord(BodyRecord& record) {
    removeFromWorld(record);
    releaseShapes(record);
    // The queue holds raw pointers; an entry left here would make flush build a spare record.
    std::erase(waiting, &record);
    const size_t slot = record.slot;
    std::unique_ptr<BodyRecord> ended = std::move(records[slot]);
    // Fills the gap with the last record instead of shifting the rest. Destroying slot 1 of 4
    // moves the record from slot 3 to slot 1 and corrects its slot; destroying the last one needs
    // no move.
    if (slot + 1 != records.size()) {
        records[slot] = std::move(records.back());
        records[slot]->slot = slot;
    }
    records.pop_back();
    recycle(*ended);
    spareRecords.push_back(std::move(ended));
}

void PhysicsState::recycle(BodyRecord& record) {
    // What a new record has, but the lists' room and the body's memory: the body is made
    // again in place, so nothing of its last life (velocities, flags, sleep) carries over.
    std::vector<ColliderEntry> colliders = std::move(record.colliders);
    std::vector<btCollisionShape*> heldShapes = std::move(record.heldShapes);
    std::unique_ptr<btRigidBody> body = std::move(record.body);
    // Resets every field, including needsBuild to true. The body was moved out first, as this
    // assignment would otherwise delete it. The held shapes are already empty here because
    // destroyRecord released them.
    record = BodyRecord{};
    colliders.clear();
    record.colliders = std::move(colliders);
    record.heldShapes = std::move(heldShapes);
    if (body) {
        // Ownership is given up before the destructor runs, so the body is not destroyed twice. It
        // must already be out of the world. The new body starts on the empty shape, since its
        // former shape has been released.
        btRigidBody* memory = body.release();
        memory->~btRigidBody();
        record.body.reset(new (memory) btRigidBody(bodyInfo(&emptyShape)));
        // The rebuilt body starts without a user pointer, and build sets one only when it creates
        // the body itself.
        record.body->setUserPointer(&record);
    }
}

// Mass 0 and no motion state: build gives the body its pose directly, and applySettings supplies
// the real mass for a Rigidbody.
btRigidBody::btRigidBodyConstructionInfo PhysicsState::bodyInfo(btCollisionShape* shape) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_friction = PhysicsSettings::friction;
    info.m_restitution = PhysicsSettings::restitution;
    info.m_linearSleepingThreshold = PhysicsSettings::linearSleepSpeed;
    info.m_angularSleepingThreshold = PhysicsSettings::angularSleepSpeed;
    return info;
}

// Changes made before the next flush collapse into one rebuild, since a record already marked is
// not queued again.
void PhysicsState::markBuild(BodyRecord& record) {
    if (record.needsBuild) return;
    record.needsBuild = true;
    waiting.push_back(&record);
}

// Builds what is waiting. The list does not grow under the loop, because build calls applySettings
// with all set, which skips its markBuild branch.
void PhysicsState::flush() {
    for (BodyRecord* record : waiting) {
        // liveBody may have built a record early and left it in the list, and a later change can
        // then queue it a second time. The flag makes the extra entries harmless.
        if (record->needsBuild) build(*record);
    }
    waiting.clear();
}

// May be called at any time: inWorld is set only at the end of build, so a record without a body
// returns here.
void PhysicsState::removeFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    dynamics->removeRigidBody(record.body.get());
    record.inWorld = false;
}

// Gives back one cache reference for each acquire made in buildShape. The body still points at its
// old shape afterwards, so it must be out of the world until it gets another.
void PhysicsState::releaseShapes(BodyRecord& record) {
    for (btCollisionShape* shape : record.heldShapes)
        shapes.release(shape);
    record.heldShapes.clear();
    record.compound.reset();
    record.shape = nullptr;
}

// Walks up from the object itself. A Rigidbody without a record is passed over, which is why
// removeRigidbody clears the link before placing colliders again.
Rigidbody* PhysicsState::nearestRigidbody(SceneObject& object) {
    for (SceneObject* o = &object; o; o = o->parent()) {
        Rigidbody* rigidbody = o->getComponent<Rigidbody>();
        if (rigidbody && rigidbody->link.record) return rigidbody;
    }
    return nullptr;
}

// Turns the object's pose into the body's. At position (5, 0, 0) with offset (0, 1, 0), an
// unturned object puts the body at (5, 1, 0); a quarter turn about z puts it at (4, 0, 0).
btTransform PhysicsState::bodyPose(const BodyRecord& record, Vec3 position, Quat rotation) const {
    return btTransform(toBt(rotation), toBt(position + rotation * record.offset));
}

// Picks the simplest form that fits: the empty shape for no colliders, the bare shape for one
// collider on the body's own object, and a compound for the rest.
void PhysicsState::buildShape(BodyRecord& record) {
    releaseShapes(record);
    record.offset = Vec3::zero();
    SceneObject& object = *record.object;
    // Also refreshes the entry's copy of the collider's settings, including isTrigger, which build
    // reads afterwards.
    auto shapeFor = [&](ColliderEntry& entry) {
        Collider& collider = *entry.collider;
        entry.shape = collider.shape();
        entry.center = collider.center();
        entry.scale = collider.object().lossyScale();
        entry.isTrigger = collider.isTrigger();
        bool clamped = false;
        btCollisionShape* shape = shapes.acquire(shapeKeyOf(entry.shape, entry.scale, clamped));
        if (clamped) {
            logError(cat(
                "physics: ", collider.type().name, " on \"", collider.object().path(),
                "\" has a size that is not positive or too large; using the nearest usable size"));
        }
        record.heldShapes.push_back(shape);
        return shape;
    };
    if (record.colliders.empty()) {
        record.shape = &emptyShape;
        return;
    }
    // Only a collider on the object itself qualifies: the offset can move the shape but not turn
    // it, so one on a child object needs a compound.
    if (record.colliders.size() == 1 && &record.colliders[0].collider->object() == &object) {
        ColliderEntry& entry = record.colliders[0];
        record.shape = shapeFor(entry);
        // The body's origin moves to the collider's centre: centre (0, 1, 0) at scale 2 gives
        // offset (0, 2, 0).
        record.offset = isFinite(entry.center) ? scale(entry.center, entry.scale) : Vec3::zero();
        return;
    }
    record.compound =
        std::make_unique<btCompoundShape>(true, static_cast<int>(record.colliders.size()));
    const Vec3 origin = object.position();
    const Quat unturn = inverse(object.rotation());
    // Children are added in the order of the entries, so a child index reported by Bullet is also
    // the index that colliderAt looks up.
    for (ColliderEntry& entry : record.colliders) {
        btCollisionShape* shape = shapeFor(entry);
        const SceneObject& holder = entry.collider->object();
        const Vec3 center =
            holder.transformPoint(isFinite(entry.center) ? entry.center : Vec3::zero());
        // Brings the child's world pose into the object's frame. With the object unturned at (10,
        // 0, 0), a centre at (10, 2, 0) becomes (0, 2, 0). The scale is already in the world
        // position, so it is not applied again.
        const btTransform local(toBt(unturn * holder.rotation()), toBt(unturn * (center - origin)));
        record.compound->addChildShape(local, shape);
    }
    record.shape = record.compound.get();
}

// Makes or remakes the body from the record's present state. The order matters: the body leaves
// the world before its shape changes, and its flags are set before it returns, because Bullet
// reads them on insertion.
void PhysicsState::build(BodyRecord& record) {
    removeFromWorld(record);
    buildShape(record);
    if (!record.body) {
        record.body = std::make_unique<btRigidBody>(bodyInfo(record.shape));
        record.body->setUserPointer(&record);
    } else {
        record.body->setCollisionShape(record.shape);
    }
    btRigidBody& body = *record.body;
    record.lastPos = record.object->position();
    record.lastRot = record.object->rotation();
    const btTransform pose = bodyPose(record, record.lastPos, record.lastRot);
    body.setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the step between these two transforms, so
    // leaving the old one would turn a change of place into a burst of speed.
    body.setInterpolationWorldTransform(pose);
    if (record.rigidbody) {
        applySettings(record, true);
    } else {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Computed after setMassProps, which itself marks a body of zero mass as static. Clearing
        // the old bits first keeps a static body that became movable from carrying both flags.
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        flags |= record.isMovable ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT;
        // A lone record has a collider here: placeCollider adds it at once, and detachCollider
        // destroys the record along with it.
        if (record.colliders.front().isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        // Code moves this body, so it must not fall asleep.
        if (record.isMovable) body.forceActivationState(DISABLE_DEACTIVATION);
    }
    if (!record.rigidbody && record.colliders.front().isTrigger) {
        // Triggers meet everything, static colliders included: a trigger carried by a body
        // has to notice the ground and the walls it passes.
        dynamics->addRigidBody(&body, btBroadphaseProxy::SensorTrigger,
                               btBroadphaseProxy::AllFilter);
    } else if (record.rigidbody && record.rigidbody->debris && !record.rigidbody->kinematic) {
        // Debris meets everything except other debris. Kinematic debris falls through to the
        // ordinary case.
        dynamics->addRigidBody(&body, btBroadphaseProxy::DebrisFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::DebrisFilter);
    } else {
        // Without explicit groups Bullet chooses by the flags: static and kinematic bodies share a
        // group whose members do not meet each other.
        dynamics->addRigidBody(&body);
    }
    record.inWorld = true;
    record.wasActive = body.isActive();
    record.needsBuild = false;
}

// Writes the settings that differ from the applied copy, or all of them when called from build.
// The body must exist.
void PhysicsState::applySettings(BodyRecord& record, bool all) {
    Rigidbody& rb = *record.rigidbody;
    btRigidBody& body = *record.body;
    AppliedBody& applied = record.applied;
    if (!all && (rb.kinematic != applied.isKinematic || rb.debris != applied.isDebris)) {
        // Kinematic, dynamic and debris bodies sit in different collision groups: re-insert it.
        markBuild(record);
        // The other settings can wait, since build writes every one of them.
        return;
    }
    if (all) {
        applied.isKinematic = rb.kinematic;
        applied.isDebris = rb.debris;
        if (rb.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            // setMassProps has just marked the massless body as static; it has to be kinematic
            // instead.
            body.setCollisionFlags(
                (body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(
                body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
            // The forced form is needed because a body that was kinematic has deactivation
            // disabled, a state that the ordinary call does not replace.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
    }
    if (all || rb.bodyMass != applied.mass) {
        // Keeps the Rigidbody's own value rather than the corrected one below. Otherwise a mass of
        // -1 would look changed, and be logged, on each call.
        applied.mass = rb.bodyMass;
        float mass = rb.bodyMass;
        // The negated comparison catches NaN as well as small, zero and negative masses; infinity
        // passes it and needs the second test.
        if (!(mass >= PhysicsSettings::minimumMass) || !std::isfinite(mass)) {
            logError(cat("physics: Rigidbody on \"", rb.object().path(), "\" has mass ", mass,
                         "; using ",
                         std::isfinite(mass) && mass > 0 ? mass : PhysicsSettings::minimumMass));
            mass = std::isfinite(mass) && mass > 0 ? std::max(mass, PhysicsSettings::minimumMass)
                                                   : PhysicsSettings::minimumMass;
        }
        // A kinematic body keeps the zero mass set above.
        if (!rb.kinematic) {
            btVector3 inertia(0, 0, 0);
            if (record.shape == &emptyShape) {
                // No collider to take a shape from: turn like a ball of one metre.
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            } else {
                record.shape->calculateLocalInertia(mass, inertia);
            }
            body.setMassProps(mass, inertia);
            // setMassProps stores only the local inertia; this brings the world-space tensor in
            // line with the body's rotation.
            body.updateInertiaTensor();
        }
    }
    if (all || rb.gravity != applied.useGravity) {
        applied.useGravity = rb.gravity;
        if (rb.gravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(toBt(gravityVector));
        } else {
            // The flag stops the world from writing its gravity to this body, but does not remove
            // what was written before, so that is zeroed too.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body would not react: one at rest would stay put after its gravity was turned
        // off or on.
        body.activate(true);
    }
    if (all || rb.linearDrag != applied.drag || rb.turnDrag != applied.angularDrag) {
        applied.drag = rb.linearDrag;
        applied.angularDrag = rb.turnDrag;
        body.setDamping(PhysicsSettings::dampingFromDrag(rb.linearDrag),
                        PhysicsSettings::dampingFromDrag(rb.turnDrag));
    }
    if (all || rb.frozen != applied.constraints) {
        applied.constraints = rb.frozen;
        body.setLinearFactor(
            factors(rb.frozen, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ));
        body.setAngularFactor(
            factors(rb.frozen, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
    }
    if (all || rb.linearVelocity != applied.velocity) {
        // Corrected on the Rigidbody too, so that a NaN, which is unequal even to itself, does not
        // look like a new change every time.
        if (!isFinite(rb.linearVelocity)) rb.linearVelocity = Vec3::zero();
        applied.velocity = rb.linearVelocity;
        if (!rb.kinematic) body.setLinearVelocity(toBt(rb.linearVelocity));
        // Needed only for a change between builds; during a build the body has just been made
        // active.
        if (!all) body.activate(true);
    }
    if (all || rb.turnVelocity != applied.angularVelocity) {
        if (!isFinite(rb.turnVelocity)) rb.turnVelocity = Vec3::zero();
        applied.angularVelocity = rb.turnVelocity;
        if (!rb.kinematic) body.setAngularVelocity(toBt(rb.turnVelocity));
        if (!all) body.activate(true);
    }
}

// Copies the simulated velocities to both the Rigidbody and the applied copy. Were only the
// Rigidbody updated, the next applySettings would take the difference for a change by code and
// wake the body.
void PhysicsState::syncVelocities(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    if (rb.kinematic || !record.body) return;
    rb.linearVelocity = record.applied.velocity = toVec3(record.body->getLinearVelocity());
    rb.turnVelocity = record.applied.angularVelocity = toVec3(record.body->getAngularVelocity());
}

// Puts a collider that is in no record into its nearest body, or into a record of its own. The
// callers detach it first where needed.
void PhysicsState::placeCollider(Collider& collider) {
    Rigidbody* rigidbody = nearestRigidbody(collider.object());
    BodyRecord* record = nullptr;
    if (rigidbody && !collider.isTrigger()) {
        record = rigidbody->link.record;
        markBuild(*record);
    } else {
        // Triggers stand alone even on a body: a body either responds to contacts or does not.
        record = &newRecord(collider.object());
        // Null when no Rigidbody is above. For a trigger on a body, the shared group keeps it from
        // reporting the body that carries it.
        record->group = rigidbody;
    }
    // Only the collider is filled in; buildShape sets the rest.
    record->colliders.push_back({&collider, {}, {}, {}, false});
    collider.link.record = record;
}

// Leaves the collider without a record. A body lives on and is rebuilt without it, while a lone
// record has no other purpose and goes.
void PhysicsState::detachCollider(Collider& collider) {
    BodyRecord* record = collider.link.record;
    if (!record) return;
    collider.link.record = nullptr;
    std::erase_if(record->colliders,
                  [&](const ColliderEntry& e) { return e.collider == &collider; });
    if (record->rigidbody)
        markBuild(*record);
    else
        destroyRecord(*record);
}

void PhysicsState::addCollider(Collider& collider) {
    collider.link.physics = &owner;
    placeCollider(collider);
}

void PhysicsState::removeCollider(Collider& collider) {
    detachCollider(collider);
    // The pairs hold plain pointers, so they must go with the collider, or a later one at the same
    // address would inherit them.
    std::erase_if(ignored,
                  [&](const IgnoredPair& p) { return p.a == &collider || p.b == &collider; });
    collider.link.clear();
}

void PhysicsState::colliderChanged(Collider& collider) {
    BodyRecord* record = collider.link.record;
    if (!record) return;
    // The record this collider belongs in now. Null means one of its own, which matches the null
    // rigidbody of a lone record, so a trigger that stays a trigger is rebuilt in place.
    Rigidbody* home = collider.isTrigger() ? nullptr : nearestRigidbody(collider.object());
    if (home == record->rigidbody) {
        markBuild(*record);
        return;
    }
    // A collider turning into a trigger (or back) moves between its body and a body of its own.
    detachCollider(collider);
    placeCollider(collider);
}

// Registers the body, then takes over the colliders at or below its object. The link is set first,
// because nearestRigidbody recognises only bodies that have a record.
void PhysicsState::addRigidbody(Rigidbody& rigidbody) {
    rigidbody.link.physics = &owner;
    BodyRecord& record = newRecord(rigidbody.object());
    record.rigidbody = &rigidbody;
    record.group = &rigidbody;
    rigidbody.link.record = &record;
    rigidbody.object().getComponentsInChildren(colliderList, true);
    // The list is shared with removeRigidbody, so nothing called in this loop may refill it.
    for (Collider* collider : colliderList) {
        // Skips colliders not registered yet, which addCollider will place, and those under a
        // nearer Rigidbody further down.
        if (!collider->link.record || nearestRigidbody(collider->object()) != &rigidbody) continue;
        if (collider->isTrigger()) {
            // A trigger keeps its own record; only the body it belongs with changes.
            collider->link.record->group = &rigidbody;
            continue;
        }
        detachCollider(*collider);
        placeCollider(*collider);
    }
}

// Undoes addRigidbody: the body goes, and its colliders pass to the next Rigidbody up or to
// records of their own. Clearing the link first keeps nearestRigidbody from finding this body
// again.
void PhysicsState::removeRigidbody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.link.record;
    if (!record) return;
    rigidbody.link.clear();
    colliderList.clear();
    // Copied out because destroyRecord recycles the record and empties its list.
    for (const ColliderEntry& entry : record->colliders)
        colliderList.push_back(entry.collider);
    record->colliders.clear();
    destroyRecord(*record);
    for (Collider* collider : colliderList) {
        // The old record is now a spare, and placeCollider may hand that very one to the first
        // collider placed.
        collider->link.record = nullptr;
        placeCollider(*collider);
    }
    // Its triggers now belong with the next body up, if any. Inactive objects count: a
    // deactivated tree loses its body before its colliders.
    rigidbody.object().getComponentsInChildren(colliderList, true);
    for (Collider* collider : colliderList) {
        BodyRecord* own = collider->link.record;
        if (own && own->group == &rigidbody) own->group = nearestRigidbody(collider->object());
    }
}

void PhysicsState::rigidbodyChanged(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.link.record;
    // A record waiting to be built is skipped, as build will read the settings anyway and the body
    // may not exist yet.
    if (record && !record->needsBuild) applySettings(*record, false);
}

btRigidBody* PhysicsState::liveBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.link.record;
    if (!record) return nullptr;
    if (record->needsBuild) build(*record);
    return record->body.get();
}

void PhysicsState::setGravity(Vec3 gravity) {
    // A gravity that is not finite is ignored and the old one stays.
    if (!isFinite(gravity)) return;
    // Kept as well as passed on, since applySettings reads it for bodies built later.
    gravityVector = gravity;
    // The world sets it on every body that has not turned gravity off.
    dynamics->setGravity(toBt(gravity));
    for (auto& record : records) {
        if (record->inWorld && record->rigidbody && record->rigidbody->gravity)
            record->body->activate(true);
    }
}

// Maps Bullet's child index to a collider. A body with a bare shape has no child index, so a value
// out of range, such as -1, means the first collider. A Rigidbody without colliders gives null.
Collider* PhysicsState::colliderAt(const BodyRecord& record, int index) const {
    if (record.colliders.empty()) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= record.colliders.size())
        return record.colliders.front().collider;
    return record.colliders[static_cast<size_t>(index)].collider;
}

} // namespace engine::detail
