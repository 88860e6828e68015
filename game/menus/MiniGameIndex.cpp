// MiniGameIndex: loading build index 0.
#include "game/menus/MiniGameIndex.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

// A button operation that loads build index 0, so it depends on the build list's order.
void MiniGameIndex::LoadScene() {
    engine::scenes().load(0);
}

void MiniGameIndex::describe(engine::TypeBuilder<MiniGameIndex>& b) {
    b.op("LoadScene", &MiniGameIndex::LoadScene);
}
