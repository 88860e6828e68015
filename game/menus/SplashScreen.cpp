// SplashScreen: the title's moment and where the game goes after it.
#include "game/menus/SplashScreen.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/menus/FirstRunNotice.h"

// Adds up unscaled frame time until the title has been shown long enough, then picks the next
// scene from the stored notice flag.
void SplashScreen::onUpdate() {
    if (isLeaving) return;
    shownSeconds += time().unscaledDeltaTime;
    if (shownSeconds < seconds) return;
    // Set before the load is requested, so later updates cannot request it again.
    isLeaving = true;
    engine::scenes().load(engine::store().getInt(kNoticeReadKey) == 0 ? noticeScene : menuScene);
}

void SplashScreen::describe(engine::TypeBuilder<SplashScreen>& b) {
    b.field("seconds", &SplashScreen::seconds)
        .field("noticeScene", &SplashScreen::noticeScene)
        .field("menuScene", &SplashScreen::menuScene);
}
