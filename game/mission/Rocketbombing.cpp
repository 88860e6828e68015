// Rocketbombing: a rocket spawned at the muzzle and launched along it.
#include "game/mission/Rocketbombing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

void Rocketbombing::onfirerocket() {
    player->playOnce(rocketsound);
    const engine::SceneObject& muzzle = *muzzlePoint;
    engine::SceneObject& rocket =
        world().spawn(bullet.require(), muzzle.position(), muzzle.rotation());
    auto* body = rocket.getComponent<engine::Rigidbody>();
    // A rocket template without a body is the same scene fault as an unbound one.
    if (!body) throw engine::MissingReference(&bullet, "rocket's Rigidbody");
    body->setVelocity(muzzle.forward() * speed);
}

void Rocketbombing::describe(engine::TypeBuilder<Rocketbombing>& b) {
    b.field("bullet", &Rocketbombing::bullet)
        .field("muzzlePoint", &Rocketbombing::muzzlePoint)
        .field("speed", &Rocketbombing::speed)
        .field("rocketsound", &Rocketbombing::rocketsound)
        .field("player", &Rocketbombing::player)
        .op("onfirerocket", &Rocketbombing::onfirerocket);
}
