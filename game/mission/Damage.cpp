// Damage: ignoring the owner, the fuse, direct hits and the blast.
#include "game/mission/Damage.h"

#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/DamageReceiver.h"

// Ends a projectile either by a timer or by contact, as HitedActive decides: false leaves it to
// the fuse in onUpdate, true to onCollisionEnter. Both paths meet in Active, which spawns the
// effect, runs the blast if Explosive is set and destroys the projectile. Damage reaches its
// victims through their DamageReceiver, directly on contact and by radius in the blast.
void DamageBase::describe(engine::TypeBuilder<DamageBase>& b) {
    b.field("Effect", &DamageBase::Effect)
        .field("Owner", &DamageBase::Owner)
        .field("Damage", &DamageBase::Damage)
        .field("TargetTag", &DamageBase::TargetTag);
}

void Damage::onFirstRun() {
    const engine::SceneObject* owner = Owner.get();
    auto* ownerCollider = owner ? owner->getComponent<engine::Collider>() : nullptr;
    if (!ownerCollider) return;
    auto* physics = world().findSystem<engine::PhysicsWorld>();
    // Keeps the projectile from colliding with the one who fired it; both need a collider for
    // this.
    if (auto* own = object().getComponent<engine::Collider>(); own && physics)
        physics->ignoreCollision(*ownerCollider, *own);
    timetemp = static_cast<float>(time().clock);
}

void Damage::onUpdate() {
    if (!HitedActive && time().clock >= timetemp + TimeActive) Active();
}

void Damage::onCollisionEnter(const engine::Contact& contact) {
    engine::SceneObject* other = contact.other.get();
    // A projectile that has detonated hurts nothing more, though the step may report more contacts.
    if (!HitedActive || !other || object().isDestroyPending()) return;
    // Objects tagged "Particle" or tagged like the projectile itself do not set it off, so two
    // shells with the same tag do not detonate each other.
    if (other->compareTag("Particle") || other->tag() == object().tag()) return;
    // A hit on something without a receiver does no direct damage but still detonates. With
    // Explosive set, a receiver hit here is damaged again by the blast if its collider is within
    // the radius.
    if (auto* receiver = other->getComponent<DamageReceiver>())
        receiver->ApplyDamage(DamageBase::Damage);
    Active();
}

void Damage::Active() {
    engine::SceneObject& self = object();
    // Active can be reached from the fuse, a contact or the exposed operation; this check stops a
    // second detonation once the projectile is marked for destruction.
    if (self.isDestroyPending()) return;
    engine::World& w = world();
    if (const engine::Template* effect = Effect.get())
        w.destroy(w.spawn(*effect, self.position(), self.rotation()), 3);
    // Runs before the projectile is destroyed, because the blast is centred on its position.
    if (Explosive) blast();
    w.destroy(self);
}

// Gives every receiver in the radius the full Damage, with no falloff by distance, then pushes the
// rigid bodies. Without a physics world it does nothing.
void Damage::blast() {
    auto* physics = world().findSystem<engine::PhysicsWorld>();
    if (!physics) return;
    const engine::Vec3 center = object().position();
    // Held as references: a receiver that dies spawns debris, which changes the physics
    // world under the query's answer.
    std::vector<engine::Ref<engine::Collider>> inRadius;
    // The list is complete before any damage is dealt, so debris spawned by a dying receiver is
    // neither hurt nor pushed by this blast.
    for (engine::Collider* collider : physics->overlapSphere(center, ExplosionRadius))
        inRadius.emplace_back(collider);
    for (const engine::Ref<engine::Collider>& held : inRadius) {
        engine::Collider* collider = held.get();
        // Empty when the death of an earlier receiver in the list has already removed this
        // collider.
        if (!collider) continue;
        // The field: inside this class "Damage" alone names the class.
        if (auto* receiver = collider->object().getComponent<DamageReceiver>())
            receiver->ApplyDamage(DamageBase::Damage);
        collider = held.get(); // the receiver's death may have taken it
        if (engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr)
            body->addExplosionForce(ExplosionForce, center, ExplosionRadius, 3);
    }
}

// The fields of DamageBase come in through base, so they are not repeated here.
void Damage::describe(engine::TypeBuilder<Damage>& b) {
    b.base<DamageBase>()
        .field("Explosive", &Damage::Explosive)
        .field("ExplosionRadius", &Damage::ExplosionRadius)
        .field("ExplosionForce", &Damage::ExplosionForce)
        .field("HitedActive", &Damage::HitedActive)
        .field("TimeActive", &Damage::TimeActive)
        .privateField("timetemp", &Damage::timetemp)
        .op("Active", &Damage::Active);
}
