// RocketBlast: the explosion at the point of contact, and the rocket's lifetime.
#include "game/mission/RocketBlast.h"

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

// Limits the rocket's life with a delayed destroy at creation; the first collision ends it sooner
// and can leave a blast with its own timer.
void RocketBlast::onCreate() {
    world().destroy(object(), lifetime);
}

void RocketBlast::onCollisionEnter(const engine::Contact& contact) {
    // A rocket may report several contacts, but only the first may spawn a blast.
    if (exploded) return;
    exploded = true;
    // Without a template the rocket still goes, just with no blast.
    if (const engine::Template* blast = explosion.get()) {
        engine::SceneObject& copy = world().spawn(*blast, contact.point, engine::Quat::identity());
        world().destroy(copy, explosionTime);
    }
    world().destroy(object());
}

void RocketBlast::describe(engine::TypeBuilder<RocketBlast>& b) {
    b.field("explosion", &RocketBlast::explosion)
        .field("lifetime", &RocketBlast::lifetime)
        .field("explosionTime", &RocketBlast::explosionTime)
        .privateField("exploded", &RocketBlast::exploded);
}
