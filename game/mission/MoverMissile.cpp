// MoverMissile: its flight, homing, seeking and fuse.
#include "game/mission/MoverMissile.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/Damage.h"

// Flies a missile on two clocks: the physics step sets the body's velocity along forward with
// random noise, while the frame update turns the object, so steering takes effect through the next
// step's forward. The first run notes the start time and books the removal; the update uses that
// time to set off the Damage component half a second earlier. Target and locked carry the homing
// state between the update and seek.
void MoverMissile::onFirstRun() {
    timeCount = static_cast<float>(time().clock);
    world().destroy(object(), LifeTime);
}

void MoverMissile::onPhysicsStep() {
    if (auto* body = object().getComponent<engine::Rigidbody>()) {
        engine::Random& random = engine::sharedRandom();
        engine::Vec3 velocity = object().forward() * (Speed * time().fixedDeltaTime);
        velocity.x += random.range(-Noise.x, Noise.x);
        velocity.y += random.range(-Noise.y, Noise.y);
        velocity.z += random.range(-Noise.z, Noise.z);
        body->setVelocity(velocity);
    }
    // One gain a step, as the bullet's.
    if (Speed < SpeedMax) Speed += SpeedMult * time().fixedDeltaTime;
}

void MoverMissile::onUpdate() {
    // With a start at 12 s and LifeTime 5 this holds from 16.5 s, ahead of the removal at 17 s. It
    // stays true, so Active is called on every later update while the missile exists.
    if (time().clock >= timeCount + LifeTime - 0.5) {
        if (auto* damage = object().getComponent<Damage>()) damage->Active();
    }
    engine::SceneObject& self = object();
    if (const engine::SceneObject* homing = Target.get()) {
        const engine::Vec3 toTarget = homing->position() - self.position();
        // A missile exactly on its target has no direction to turn to, so it keeps its rotation.
        if (engine::lengthSquared(toTarget) > 0) {
            const engine::Quat wanted = engine::Quat::lookRotation(engine::normalized(toTarget));
            // Turns by a share of the remaining angle, not at a fixed rate: Damping 3 and a 0.02 s
            // frame give 0.06 of it.
            self.setRotation(engine::slerp(self.rotation(), wanted, time().deltaTime * Damping));
        }
        if (engine::dot(engine::normalized(toTarget), self.forward()) < TargetLockDirection)
            Target = nullptr;
    }
    if (Seeker) {
        // Counts updates, not seconds. From 0 with DurationLock 40, 41 updates pass before the
        // first search. The counter is not reset, so a later loss of the target brings no new
        // wait.
        if (timetorock <= DurationLock)
            ++timetorock;
        else if (!locked && !Target)
            seek();
    }
    // Reopens the search once the target is gone; without it a seeker that had locked once would
    // never seek again.
    if (!Target) locked = false;
}

void MoverMissile::seek() {
    const engine::SceneObject& self = object();
    float best = 0;
    for (const std::string& tag : TargetTag) {
        world().forEachByTag(tag, [&](engine::SceneObject& candidate) {
            const engine::Vec3 offset = candidate.position() - self.position();
            const float distance = engine::length(offset);
            if (engine::dot(engine::normalized(offset), self.forward()) < TargetLockDirection ||
                !(distance < static_cast<float>(DistanceLock)))
                return;
            // Needs locked to be false on entry: best is still 0, so the first match is taken
            // through !locked. Matches at 40, 55 and 30 m leave the one at 30, across all tags.
            if (!locked || distance < best) {
                Target = &candidate;
                best = distance;
            }
            locked = true;
        });
    }
}

void MoverMissile::describe(engine::TypeBuilder<MoverMissile>& b) {
    b.base<WeaponBase>()
        .field("Damping", &MoverMissile::Damping)
        .field("Speed", &MoverMissile::Speed)
        .field("SpeedMax", &MoverMissile::SpeedMax)
        .field("SpeedMult", &MoverMissile::SpeedMult)
        .field("Noise", &MoverMissile::Noise)
        .field("TargetLockDirection", &MoverMissile::TargetLockDirection)
        .field("DistanceLock", &MoverMissile::DistanceLock)
        .field("DurationLock", &MoverMissile::DurationLock)
        .field("Seeker", &MoverMissile::Seeker)
        .field("LifeTime", &MoverMissile::LifeTime)
        .privateField("locked", &MoverMissile::locked)
        .privateField("timetorock", &MoverMissile::timetorock)
        .privateField("timeCount", &MoverMissile::timeCount);
}
