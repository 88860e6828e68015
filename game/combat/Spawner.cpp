// Spawner: the hidden spawn point, the cap, the interval and the copy's place and size.
#include "game/combat/Spawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

// Hides the spawn point's own mesh, then drops enlarged copies around it. Each frame onUpdate
// checks the template, the number of active enemies and the time since the last spawn, and it
// spawns at most one copy.
void Spawner::onFirstRun() {
    if (auto* look = object().getComponent<engine::MeshRenderer>()) look->setEnabled(false);
}

void Spawner::onUpdate() {
    const engine::Template* spawned = ObjectSpawn.get();
    if (!spawned) return;
    const int active = world().countByTag("Enemy");
    if (!(ObjectCount > static_cast<float>(active))) return;
    const double now = time().clock;
    // timeSpawnTemp starts at 0, so with TimeSpawn at 20 the first copy comes no earlier than
    // clock 20.
    if (now < static_cast<double>(timeSpawnTemp) + TimeSpawn) return;
    engine::Random& random = engine::sharedRandom();
    // The upper bound is left out: a Radiun of 5 gives offsets from -5 to 4.
    const int dx = random.range(-Radiun, Radiun);
    const int dz = random.range(-Radiun, Radiun);
    const engine::Vec3 at =
        object().position() + engine::Vec3{static_cast<float>(dx), 20, static_cast<float>(dz)};
    engine::SceneObject& copy = world().spawn(*spawned, at, engine::Quat::identity());
    // One whole number from 5 to 19 serves all three axes, which keeps the copy's proportions.
    const float s = static_cast<float>(random.range(5, 20));
    copy.setLocalScale({s, s, s});
    timeSpawnTemp = static_cast<float>(now);
}

void Spawner::describe(engine::TypeBuilder<Spawner>& b) {
    b.field("ObjectSpawn", &Spawner::ObjectSpawn)
        .privateField("timeSpawnTemp", &Spawner::timeSpawnTemp)
        .field("TimeSpawn", &Spawner::TimeSpawn)
        .field("ObjectCount", &Spawner::ObjectCount)
        .field("Radiun", &Spawner::Radiun);
}
