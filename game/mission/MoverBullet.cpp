// MoverBullet: the bullet's velocity each physics step.
#include "game/mission/MoverBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"

void MoverBullet::onFirstRun() {
    world().destroy(object(), static_cast<float>(Lifetime));
}

void MoverBullet::onPhysicsStep() {
    if (auto* body = object().getComponent<engine::Rigidbody>()) {
        if (!RigidbodyProjectile) {
            body->setVelocity(object().forward() * Speed);
        } else if (const engine::Vec3 v = body->velocity(); engine::lengthSquared(v) > 0) {
            object().setRotation(engine::Quat::lookRotation(engine::normalized(v)));
        }
    }
    // One gain a step: repeating it until the top speed is reached would make the gain
    // instant, and never end for a gain of zero.
    if (Speed < SpeedMax) Speed += SpeedMult * time().fixedDeltaTime;
}

void MoverBullet::describe(engine::TypeBuilder<MoverBullet>& b) {
    b.base<WeaponBase>()
        .field("Lifetime", &MoverBullet::Lifetime)
        .field("Speed", &MoverBullet::Speed)
        .field("SpeedMax", &MoverBullet::SpeedMax)
        .field("SpeedMult", &MoverBullet::SpeedMult);
}
