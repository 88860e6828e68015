// env: the one-time scenery spawn.
#include "game/control/env.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

// Reads its position and rotation only on the first run, so the scenery appears where the object
// stands then.
void env::onFirstRun() {
    world().spawn(enver.require(), object().position(), object().rotation());
}

void env::describe(engine::TypeBuilder<env>& b) {
    b.field("enver", &env::enver);
}
