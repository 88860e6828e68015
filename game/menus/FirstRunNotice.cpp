// FirstRunNotice: the notice read, then the main menu.
#include "game/menus/FirstRunNotice.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"

// Marks the notice as read before asking for menuScene, so the mark is already stored when the
// next scene is loaded.
void FirstRunNotice::Continue() {
    engine::store().setInt(kNoticeReadKey, 1);
    engine::scenes().load(menuScene);
}

void FirstRunNotice::describe(engine::TypeBuilder<FirstRunNotice>& b) {
    b.field("menuScene", &FirstRunNotice::menuScene).op("Continue", &FirstRunNotice::Continue);
}
