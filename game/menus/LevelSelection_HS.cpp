// LevelSelection_HS: the worlds' count, their buttons, the back key and the world chosen.
#include "game/menus/LevelSelection_HS.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/menus/detail/MenuSteps.h"

// Opens the world buttons up to a stored count and leads on to a world or back. onCreate settles
// levelOpen from the store once, and onUpdate applies that copy to levelsContent every frame.
// ChangeScene loads by name, while both ways back load the build index before the current one, so
// they depend on the build order.
engine::Ref<LevelSelection_HS> LevelSelection_HS::instance;
std::string LevelSelection_HS::levelLoaded;
int32_t LevelSelection_HS::levelloadedNo = 0;

void LevelSelection_HS::onCreate() {
    instance = this;
    // Logs the stored value before the repair; the second log shows the value in use, so the two
    // differ when a repair was made.
    engine::logInfo(engine::cat("Levlssss", engine::store().getInt("LevelOpen")));
    levelOpen = menus_detail::normaliseStored("LevelOpen", 2, 2);
    engine::logInfo(engine::cat(levelOpen));
}

void LevelSelection_HS::onUpdate() {
    // Testing btns ties the key to the buttons: once OnLoading hides them, the key can't ask for
    // another load.
    if (engine::input().backReleased() && btns->isActiveInScene()) {
        menus_detail::click(*this, buttonSound);
        // On other platforms the key only makes the click sound, while OnBtnBack goes back on all
        // of them.
        if (engine::currentPlatform() == engine::PlatformKind::Android)
            engine::scenes().load(menus_detail::loadedBuildIndex() - 1);
    }
    menus_detail::unlock(levelsContent, levelOpen);
}

void LevelSelection_HS::ChangeScene(std::string sceneName) {
    menus_detail::click(*this, buttonSound);
    menus_detail::analytics("Select", "LevelSelection");
    levelLoaded = std::move(sceneName);
    // sceneName has been moved from by now, so the load must take its name from levelLoaded.
    engine::scenes().load(levelLoaded);
}

void LevelSelection_HS::OnBtnBack() {
    menus_detail::analytics("Select", "Back");
    menus_detail::click(*this, buttonSound);
    engine::scenes().load(menus_detail::loadedBuildIndex() - 1);
}

void LevelSelection_HS::OnLoading() {
    bg->setActive(false);
    scroll->setActive(false);
    btns->setActive(false);
}

void LevelSelection_HS::describe(engine::TypeBuilder<LevelSelection_HS>& b) {
    using Self = LevelSelection_HS;
    b.field("levelsContent", &Self::levelsContent)
        .field("levelOpen", &Self::levelOpen)
        .field("buttonSound", &Self::buttonSound)
        .field("bg", &Self::bg)
        .field("scroll", &Self::scroll)
        .field("btns", &Self::btns)
        .field("loading", &Self::loading)
        .staticField("instance", &Self::instance)
        .staticField("levelLoaded", &Self::levelLoaded)
        .staticField("levelloadedNo", &Self::levelloadedNo)
        .op("ChangeScene", &Self::ChangeScene)
        .op("OnBtnBack", &Self::OnBtnBack)
        .op("OnLoading", &Self::OnLoading);
}
