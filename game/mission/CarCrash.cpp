// CarCrash: measuring an impact and answering it with sparks, a thud and a camera shake.
#include "game/mission/CarCrash.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/CarController.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/SmoothFollow.h"

namespace {

// The quietest thud, at crashSpeed, as a share of the loudest.
constexpr float kQuietestThud = 0.35f;
// A body lighter than this share of the form (a spent shell, a shard of debris) is swept
// aside without a crash.
constexpr float kLightShare = 0.1f;

bool isLight(const engine::SceneObject* other, const engine::SceneObject& self) {
    const auto* ours = self.getComponent<engine::Rigidbody>();
    const auto* theirs = other ? other->getComponent<engine::Rigidbody>() : nullptr;
    return ours && theirs && !theirs->isKinematic() && theirs->mass() < ours->mass() * kLightShare;
}

} // namespace

void CarCrash::onCollisionEnter(const engine::Contact& contact) {
    const auto* car = object().getComponent<engine::CarController>();
    if (!car) return;
    // The body's velocity has already lost the impact by the time the contact is told; what the
    // controller asked of it before the step has not.
    engine::Vec3 moving = car->drivenVelocity();
    moving.y = 0;
    const float impact = -engine::dot(moving, contact.normal);
    if (!(impact >= crashSpeed) || !(crashSpeed > 0) || isLight(contact.other.get(), object()))
        return;
    ++crashCount;
    lastImpactSpeed = impact;
    const float span = fullSpeed - crashSpeed;
    const float strength = span > 0 ? engine::clamp01((impact - crashSpeed) / span) : 1.0f;

    if (const engine::Template* effect = sparks.get()) {
        engine::Vec3 out = contact.normal;
        out.y = 0;
        const engine::Quat facing = engine::lengthSquared(out) > 1e-6f
                                        ? engine::Quat::lookRotation(engine::normalized(out))
                                        : engine::Quat::identity();
        world().spawn(*effect, contact.point, facing);
    }
    engine::AudioSource::playAt(thud, contact.point,
                                kQuietestThud + (1 - kQuietestThud) * strength);
    if (SmoothFollow* camera = SmoothFollow::instance.get()) camera->shake(strength);
}

void CarCrash::describe(engine::TypeBuilder<CarCrash>& b) {
    b.field("sparks", &CarCrash::sparks)
        .field("thud", &CarCrash::thud)
        .field("crashSpeed", &CarCrash::crashSpeed)
        .field("fullSpeed", &CarCrash::fullSpeed)
        .privateField("crashCount", &CarCrash::crashCount)
        .privateField("lastImpactSpeed", &CarCrash::lastImpactSpeed);
}
