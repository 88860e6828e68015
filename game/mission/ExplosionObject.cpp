// ExplosionObject: the debris copies, their scale, push and removal.
#include "game/mission/ExplosionObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/detail/RandomSound.h"

// Plays a sound, then spawns Num copies of the debris template around the object, each with its
// own offset, scale and push drawn from the shared random source. With no template only the sound
// remains.
void ExplosionObject::onFirstRun() {
    const engine::SceneObject& self = object();
    mission_detail::playRandomAt(Sounds, self.position());
    const engine::Template* debris = DebrisTemplate.get();
    if (!debris) return;
    engine::Random& random = engine::sharedRandom();
    engine::World& w = world();
    for (int32_t i = 0; i < Num; ++i) {
        // Whole tenths of a unit: the upper bound is left out, so x and z run from -1.0 to 0.9 and
        // y from -1.0 to 1.9, which favours pieces starting above the centre.
        const int a = random.range(-10, 10);
        const int b = random.range(-10, 20);
        const int c = random.range(-10, 10);
        const engine::Vec3 offset =
            engine::Vec3{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)} /
            10.0f;
        engine::SceneObject& piece = w.spawn(*debris, self.position() + offset, self.rotation());
        // Booked at spawn, so the piece's removal does not depend on this component later.
        w.destroy(piece, LifeTimeObject);
        const int s = RandomScale ? random.range(1, Scale) : Scale;
        // A Scale of 0 or less with RandomScale off keeps the template's own scale.
        if (s > 0) {
            const float size = static_cast<float>(s);
            piece.setLocalScale({size, size, size});
        }
        if (auto* body = piece.getComponent<engine::Rigidbody>()) {
            const float x = random.range(-Force.x, Force.x);
            const float y = random.range(-Force.y, Force.y);
            const float z = random.range(-Force.z, Force.z);
            body->addForce({x, y, z});
        }
    }
}

void ExplosionObject::describe(engine::TypeBuilder<ExplosionObject>& b) {
    b.field("Force", &ExplosionObject::Force)
        .field("DebrisTemplate", &ExplosionObject::DebrisTemplate)
        .field("Num", &ExplosionObject::Num)
        .field("Scale", &ExplosionObject::Scale)
        .field("Sounds", &ExplosionObject::Sounds)
        .field("LifeTimeObject", &ExplosionObject::LifeTimeObject)
        .field("RandomScale", &ExplosionObject::RandomScale);
}
