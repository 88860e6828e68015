// MoverBullet: the bullet's velocity, or its swept path, each physics step.
#include "game/mission/MoverBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void MoverBullet::onFirstRun() {
    world().destroy(object(), static_cast<float>(Lifetime));
    physics = world().findSystem<engine::PhysicsWorld>();
}

void MoverBullet::onPhysicsStep() {
    engine::SceneObject& self = object();
    if (auto* body = self.getComponent<engine::Rigidbody>()) {
        if (!RigidbodyProjectile) {
            body->setVelocity(self.forward() * Speed);
        } else if (const engine::Vec3 v = body->velocity(); engine::lengthSquared(v) > 0) {
            self.setRotation(engine::Quat::lookRotation(engine::normalized(v)));
        }
    } else if (!RigidbodyProjectile && physics) {
        // A body at this speed would leave its bounds every step; the sweep costs one query.
        const engine::Vec3 velocity = self.forward() * Speed;
        physics->sweep(self, self.position() + velocity * time().fixedDeltaTime, Radius, velocity,
                       Owner.get());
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
        .field("SpeedMult", &MoverBullet::SpeedMult)
        .field("Radius", &MoverBullet::Radius);
}
