// The physics state's step: settings and poses into the bodies, the simulation, poses back out,
// and the contact events that began in the step.
#include "engine/physics/detail/PhysicsState.h"

#include <algorithm>

#include "engine/core/Contact.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/detail/HookTargets.h"

namespace engine::detail {
namespace {

// Both orders of the same two bodies give one key: ids 3 and 7 become (7 << 32) | 3 either way.
// Keys stay distinct only while ids fit in 32 bits, since a larger low id would run into the high
// half.
uint64_t pairKey(const BodyRecord& a, const BodyRecord& b) {
    const uint64_t low = std::min(a.id, b.id);
    const uint64_t high = std::max(a.id, b.id);
    return (high << 32) | low;
}

} // namespace

// The order matters: changed settings and colliders are taken in first, flush applies pending
// work, syncPoses carries moves by code into the bodies, and only then does the simulation run.
// writeBack comes last, so the scene objects show the result of this same step.
void PhysicsState::step(float stepSeconds) {
    // Registry writes land in the fields directly; pick them up here.
    rechecked.clear();
    for (auto& record : records) {
        if (record->needsBuild) continue;
        if (record->rigidbody) applySettings(*record, false);
        for (const ColliderEntry& entry : record->colliders) {
            Collider& c = *entry.collider;
            // Each entry holds the values its collider had when last taken in, so any difference
            // means a write since then. The collider is only noted here and handled after the
            // loop, so colliderChanged cannot disturb the records being walked.
            if (c.shape() != entry.shape || c.center() != entry.center ||
                c.isTrigger() != entry.isTrigger || c.object().lossyScale() != entry.scale) {
                rechecked.push_back(&c);
            }
        }
    }
    for (Collider* collider : rechecked)
        colliderChanged(*collider);
    flush();
    syncPoses();
    // With zero substeps allowed, Bullet advances once by exactly stepSeconds and neither saves up
    // leftover time nor interpolates poses.
    dynamics->stepSimulation(stepSeconds, 0, stepSeconds);
    ++steps;
    writeBack();
}

// Carries moves made by code into the bodies, by one of two routes: a requested move becomes a
// target the body travels to, while a pose written straight to the object places the body there at
// once.
void PhysicsState::syncPoses() {
    for (size_t i = 0; i < records.size(); ++i) {
        BodyRecord& record = *records[i];
        SceneObject& object = *record.object;
        btRigidBody& body = *record.body;
        if (record.movePos || record.moveRot) {
            // Only the target is set, not where the body comes from, so the simulation sees
            // the motion and pushes what is in the way.
            const Vec3 position = record.movePos.value_or(object.position());
            // A part that was not requested keeps the object's own value, so a rotation request
            // alone turns the body in place.
            const Quat rotation = record.moveRot.value_or(object.rotation());
            body.setWorldTransform(bodyPose(record, position, rotation));
            body.activate(true);
            continue;
        }
        const Vec3 position = object.position();
        const Quat rotation = object.rotation();
        // An object still at its last recorded pose was not moved by code, so its body is left to
        // the simulation.
        if (position == record.lastPos && rotation == record.lastRot) continue;
        if (!record.rigidbody && !record.isMovable) {
            // A static collider that code moves is carried kinematically from now on.
            record.isMovable = true;
            build(record);
            continue;
        }
        const btTransform pose = bodyPose(record, position, rotation);
        body.setWorldTransform(pose);
        // Bullet works out a kinematic body's velocity from the gap between these two transforms.
        // Setting both makes this a jump, with no speed to pass on to what it touches.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        if (!record.rigidbody) dynamics->updateSingleAabb(&body);
        record.lastPos = position;
        record.lastRot = rotation;
    }
}

void PhysicsState::writeBack() {
    for (size_t i = 0; i < records.size(); ++i) {
        BodyRecord& record = *records[i];
        if (!record.rigidbody) continue;
        btRigidBody& body = *record.body;
        const bool moved = record.movePos || record.moveRot;
        record.movePos.reset();
        record.moveRot.reset();
        const bool active = body.isActive();
        // A kinematic body is written only after a requested move. Others are written while active
        // and once more in the step where they fall asleep, so the object gets the final resting
        // pose; after that wasActive is false and they are skipped.
        if (record.applied.isKinematic ? !moved : !(active || record.wasActive)) continue;
        record.wasActive = active;
        const btTransform& pose = body.getWorldTransform();
        const Quat rotation = toQuat(pose.getRotation());
        SceneObject& object = *record.object;
        // The body's origin sits at the object's position plus the rotated offset, so that is
        // taken off again: unrotated, with offset (0, 1, 0), a body at height 5 puts its object at
        // height 4.
        object.setPositionAndRotation(toVec3(pose.getOrigin()) - rotation * record.offset,
                                      rotation);
        // What the object reports, not what was written: a parent's transform rounds it, and
        // the next step must not mistake that for a move by code.
        record.lastPos = object.position();
        record.lastRot = object.rotation();
        syncVelocities(record);
    }
}

void PhysicsState::contactStarted(const btPersistentManifold& manifold, BodyRecord& a,
                                  BodyRecord& b) {
    // Counts the manifolds between two bodies, so only the first one can report a contact. The
    // count rises before the empty check, which keeps it in balance with contactEnded.
    if (++touching[pairKey(a, b)] > 1 || manifold.getNumContacts() == 0) return;
    const btManifoldPoint& point = manifold.getContactPoint(0);
    Collider* colliders[2] = {colliderAt(a, point.m_index0), colliderAt(b, point.m_index1)};
    if (!colliders[0] || !colliders[1]) return;
    BodyRecord* sides[2] = {&a, &b};
    PendingContact contact;
    for (int i = 0; i < 2; ++i) {
        contact.collider[i] = colliders[i]->handle();
        contact.object[i] = colliders[i]->object().handle();
        const Rigidbody* carrier = sides[i]->rigidbody ? sides[i]->rigidbody : sides[i]->group;
        // Set only when the body belongs to another object than the collider, so that deliverSide
        // does not call the same object's hooks twice.
        if (carrier && &carrier->object() != &colliders[i]->object())
            contact.bodyObject[i] = carrier->object().handle();
        contact.velocity[i] = toVec3(sides[i]->body->getLinearVelocity());
    }
    contact.point = toVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    contact.normalOnB = toVec3(point.m_normalWorldOnB);
    contact.isTrigger = colliders[0]->isTrigger() || colliders[1]->isTrigger();
    contacts.push_back(contact);
}

void PhysicsState::contactEnded(const BodyRecord& a, const BodyRecord& b) {
    auto it = touching.find(pairKey(a, b));
    // Going from 2 to 1 keeps the pair touching; at 0 the entry goes, and the next touch counts as
    // a new contact.
    if (it != touching.end() && --it->second <= 0) touching.erase(it);
}

void PhysicsState::deliverContacts() {
    if (contacts.empty()) return;
    // Hooks may add and remove bodies (and so contacts) while we deliver.
    delivering.swap(contacts);
    // Contacts that hooks cause land in the other list and wait for the next call.
    for (const PendingContact& contact : delivering) {
        deliverSide(contact, 0);
        deliverSide(contact, 1);
    }
    delivering.clear();
}

void PhysicsState::deliverSide(const PendingContact& contact, int side) {
    const int other = 1 - side;
    const ObjectHandle targets[2] = {contact.object[side], contact.bodyObject[side]};
    for (ObjectHandle target : targets) {
        SceneObject* object = objectTable().resolve(target.handle);
        if (!object) continue;
        forEachHookTarget(*object, hookTargets, [&](Component& component) {
            // A hook before this one may have destroyed the other side.
            SceneObject* otherObject = objectTable().resolve(contact.object[other].handle);
            if (!otherObject) return;
            if (contact.isTrigger) {
                world.guard(&component, "onTriggerEnter",
                            [&] { component.onTriggerEnter(*otherObject); });
            } else {
                // The stored normal points from side 1 towards side 0, so it is flipped for side
                // 1: each receiver gets a normal pointing towards itself.
                const Vec3 normal = side == 0 ? contact.normalOnB : -contact.normalOnB;
                const Contact hit{Ref<SceneObject>(otherObject), contact.point, normal,
                                  contact.velocity[side] - contact.velocity[other]};
                world.guard(&component, "onCollisionEnter",
                            [&] { component.onCollisionEnter(hit); });
            }
        });
    }
}

} // namespace engine::detail
