// SceneLink: loads the scene it names.
#include "game/mission/SceneLink.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

// Hands the name set in the field to the global scene manager, which does the actual loading.
void SceneLink::Open() {
    engine::scenes().load(sceneName);
}

void SceneLink::describe(engine::TypeBuilder<SceneLink>& b) {
    b.field("sceneName", &SceneLink::sceneName).op("Open", &SceneLink::Open);
}
