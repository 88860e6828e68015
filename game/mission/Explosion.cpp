// Explosion: the sound and the push on every body within the radius.
#include "game/mission/Explosion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/detail/RandomSound.h"

// Plays one random sound, then gives nearby bodies a single push. Without a physics system the
// sound still plays and nothing moves.
void Explosion::onFirstRun() {
    const engine::Vec3 center = object().position();
    mission_detail::playRandomAt(Sounds, center);
    auto* physics = world().findSystem<engine::PhysicsWorld>();
    if (!physics) return;
    const float radius = static_cast<float>(Radius);
    for (engine::Collider* collider : physics->overlapSphere(center, radius)) {
        // Works per collider, so a body with two colliders in the sphere gets two pushes; a
        // collider with no body attached is passed over.
        if (engine::Rigidbody* body = collider->attachedRigidbody())
            body->addExplosionForce(static_cast<float>(Force), center, radius, 3);
    }
}

void Explosion::describe(engine::TypeBuilder<Explosion>& b) {
    b.field("Force", &Explosion::Force)
        .field("Radius", &Explosion::Radius)
        .field("Sounds", &Explosion::Sounds);
}
