// EffectLifetime: the effect's removal.
#include "game/mission/EffectLifetime.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

// Books its own object's removal once, using seconds as it stands on the first run; nothing here
// counts down per frame.
void EffectLifetime::onFirstRun() {
    world().destroy(object(), seconds);
}

void EffectLifetime::describe(engine::TypeBuilder<EffectLifetime>& b) {
    b.field("seconds", &EffectLifetime::seconds);
}
