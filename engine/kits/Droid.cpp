// Droid: noticing, turning, closing in, firing and dying.
#include "engine/kits/Droid.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/PathFollower.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

namespace {

// Drives a droid through its states, one onUpdate per frame: health is checked first, then the
// quarry is kept or sought, then the current state turns, moves or fires. turnTo decides between
// the states, as closing in and firing both fall back to Turn when the target is no longer faced.
// Components for health and firing are looked up by name and remembered, and stateSeconds times
// the stay in each state.
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace

void Droid::die() {
    current = DroidState::Dead;
    patrol(false);
}

// Keeps the nearest candidate so far. Both comparisons are strict, so one exactly at noticeRange
// is ignored and the first of two equally near wins; null when none is in range.
SceneObject* Droid::findQuarry() const {
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    world().forEachByTag(targetTag, [&](SceneObject& candidate) {
        const float d = distance(candidate.position(), object().position());
        if (d < noticeRange && d < best) {
            nearest = &candidate;
            best = d;
        }
    });
    return nearest;
}

bool Droid::isOutOfHealth() {
    Component* found = healthFound.get();
    // The lookup runs again whenever the remembered component is gone. With no such component or
    // field the droid never counts as out of health.
    if (!found) {
        const TypeInfo* type = registry().find(healthComponent);
        found = type ? object().findComponent(*type) : nullptr;
        healthFound = found;
        healthValue = found ? found->type().findField(healthField) : nullptr;
    }
    if (!healthValue) return false;
    const Value value = healthValue->get(static_cast<const void*>(found), 0);
    // Only int and float fields are understood; a value of another type reads as still alive.
    if (const int* i = std::get_if<int>(&value)) return *i <= 0;
    if (const float* f = std::get_if<float>(&value)) return *f <= 0;
    return false;
}

bool Droid::turnTo(const SceneObject& target, float dt) {
    SceneObject& self = object();
    const Vec3 toTarget = flat(target.position() - self.position());
    // A target straight above or below gives no horizontal direction to normalize, so it counts as
    // faced.
    if (lengthSquared(toTarget) < 1e-8f) return true;
    const Quat wanted = Quat::lookRotation(normalized(toTarget));
    self.setRotation(rotateTowards(self.rotation(), wanted, turnDegreesPerSecond * dt));
    // Measured after the turn, so the frame that brings the droid within facingDegrees already
    // returns true.
    return angle(self.rotation(), wanted) <= facingDegrees;
}

void Droid::fire() {
    if (isUnarmed) return;
    Component* gun = gunFound.get();
    if (!gun) {
        // Without a weapon set, the fire component is sought on the droid itself.
        SceneObject& carrier = weapon.isValid() ? *weapon : object();
        const TypeInfo* type = registry().find(fireComponent);
        gun = type ? carrier.findComponent(*type) : nullptr;
        gunFire = gun ? gun->type().findOperation(fireOperation, 0) : nullptr;
        // The operation is invoked with no arguments, so one that takes parameters is refused.
        // isUnarmed then stops further attempts, and the error is logged once instead of every
        // frame.
        if (!gunFire || !gunFire->params.empty()) {
            isUnarmed = true;
            logError(cat("droid \"", object().path(), "\": no ", fireComponent, ".", fireOperation,
                         " on \"", carrier.path(), "\" to fire"));
            return;
        }
        gunFound = gun;
    }
    world().invokeOperation(*gun, *gunFire, {});
}

// The PathFollower is optional; without one the droid simply stays where it is while patrolling.
void Droid::patrol(bool isWalking) {
    if (auto* path = object().getComponent<PathFollower>()) {
        if (isWalking)
            path->resume();
        else
            path->pause();
    }
}

void Droid::onUpdate() {
    if (current == DroidState::Dead) return;
    if (isOutOfHealth()) {
        die();
        return;
    }
    const float dt = time().deltaTime;
    stateSeconds += dt;
    const DroidState before = current;
    SceneObject* target = quarry.get();
    // Uses >= to mirror the < in findQuarry, so a target at exactly noticeRange is lost here and
    // not picked up again below.
    if (target && (!target->isActiveInScene() ||
                   distance(target->position(), object().position()) >= noticeRange))
        target = nullptr;
    if (!target) {
        quarry = nullptr;
        // Searched in the same frame the old quarry is lost, so another target in range takes over
        // without a return to patrol.
        target = findQuarry();
        if (target) {
            quarry = target;
            current = DroidState::Notice;
            patrol(false);
        } else if (current != DroidState::Patrol) {
            current = DroidState::Patrol;
            patrol(true);
        }
    }
    if (target) {
        const float d = distance(target->position(), object().position());
        switch (current) {
        case DroidState::Notice:
            // In the frame that enters Notice, stateSeconds still holds the time of the state
            // before. After 5 s of patrol a 1 s notice would end at once without the test on
            // before.
            if (stateSeconds >= noticeSeconds && before == DroidState::Notice)
                current = DroidState::Turn;
            break;
        case DroidState::Turn:
            if (turnTo(*target, dt))
                current = d > fireRange ? DroidState::CloseIn : DroidState::Fire;
            break;
        case DroidState::CloseIn: {
            if (!turnTo(*target, dt)) {
                current = DroidState::Turn;
                break;
            }
            SceneObject& self = object();
            const Vec3 toTarget = flat(target->position() - self.position());
            // The step never exceeds the distance still missing: at d 10.1 and fireRange 10 it is
            // at most 0.1, whatever chaseSpeed gives. The inner maximum keeps it from going
            // backwards when already in range.
            const float step = std::fmin(chaseSpeed * dt, std::fmax(d - fireRange, 0.0f));
            if (lengthSquared(toTarget) > 0)
                self.setPosition(self.position() + normalized(toTarget) * step);
            // Measured afresh because d dates from before the move.
            if (distance(target->position(), self.position()) <= fireRange)
                current = DroidState::Fire;
            break;
        }
        case DroidState::Fire:
            // Keeps tracking while firing; a shot goes out only in a frame where the target is
            // both faced and in range.
            if (!turnTo(*target, dt))
                current = DroidState::Turn;
            else if (d > fireRange)
                current = DroidState::CloseIn;
            else
                fire();
            break;
        case DroidState::Patrol:
        case DroidState::Dead:
            break;
        }
    }
    // Done last, so the new state starts counting from 0 in the next frame.
    if (current != before) stateSeconds = 0;
}

void Droid::describe(TypeBuilder<Droid>& b) {
    b.field("targetTag", &Droid::targetTag)
        .field("noticeRange", &Droid::noticeRange)
        .field("noticeSeconds", &Droid::noticeSeconds)
        .field("turnDegreesPerSecond", &Droid::turnDegreesPerSecond)
        .field("facingDegrees", &Droid::facingDegrees)
        .field("fireRange", &Droid::fireRange)
        .field("chaseSpeed", &Droid::chaseSpeed)
        .field("weapon", &Droid::weapon)
        .field("fireComponent", &Droid::fireComponent)
        .field("fireOperation", &Droid::fireOperation)
        .field("healthComponent", &Droid::healthComponent)
        .field("healthField", &Droid::healthField)
        .privateField("state", &Droid::current)
        .privateField("quarry", &Droid::quarry)
        .op("die", &Droid::die);
}

} // namespace engine
