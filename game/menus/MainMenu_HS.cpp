// MainMenu_HS: the main menu's buttons.
#include "game/menus/MainMenu_HS.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/AddressOpener.h"
#include "engine/kits/Services.h"
#include "engine/kits/StoreAddresses.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/menus/detail/MenuSteps.h"
#include "game/services/ZorvantAds.h"

using menus_detail::analytics;

// Answers the main menu's buttons, each with a click sound before its action. Play leaves for the
// next scene, and MoreApps and FeedBack open store addresses built from the settings. Exit only
// swaps the menu for a dialog: ButtonYes then quits, and ButtonNo undoes the swap.
bool MainMenu_HS::ads = false;
bool MainMenu_HS::mainmenufirst = true;
bool MainMenu_HS::adsalternative = true;

void MainMenu_HS::Play() {
    // Time is set running before the load, so a time scale of 0 is not left set when the player
    // goes on.
    world().setTimeScale(1);
    analytics("Play ", "MainMenu");
    menus_detail::click(*this, buttonSound);
    // The next scene is the loaded build index plus one, so the scene Play leads to must directly
    // follow this one in the build order.
    engine::scenes().load(menus_detail::loadedBuildIndex() + 1);
}

// The ids come from the settings and are encoded into the address, so no setting can add to
// the store's query.
void MainMenu_HS::MoreApps() {
    menus_detail::click(*this, buttonSound);
    engine::addressOpener().open(engine::storeDeveloperAddress(engine::settings()));
}

void MainMenu_HS::FeedBack() {
    menus_detail::click(*this, buttonSound);
    engine::addressOpener().open(engine::storeProductAddress(engine::settings()));
}

// Hides play, feedback and exitbt while the dialog is up; moreapps is left as it is. ButtonNo must
// show again whatever is hidden here, so a change to this list belongs in both methods.
void MainMenu_HS::Exit() {
    analytics("Exit ", "MainMenu");
    menus_detail::click(*this, buttonSound);
    dialogexit->setActive(true);
    play->setActive(false);
    feedback->setActive(false);
    exitbt->setActive(false);
}

void MainMenu_HS::ButtonYes() {
    analytics("Exit_Yes", "MainMenu");
    menus_detail::click(*this, buttonSound);
    // The menu is not put back first, since the application is about to end.
    engine::quitApplication();
}

void MainMenu_HS::ButtonNo() {
    analytics("Exit_No", "MainMenu");
    menus_detail::click(*this, buttonSound);
    dialogexit->setActive(false);
    play->setActive(true);
    feedback->setActive(true);
    exitbt->setActive(true);
    engine::logInfo("hide");
    // Instance can give null, and the menu is already restored by then, so without the wrapper
    // only the banner step is skipped.
    if (ZorvantAds* adsWrapper = ZorvantAds::Instance()) adsWrapper->HideBanner();
    engine::logInfo("hide1");
}

void MainMenu_HS::describe(engine::TypeBuilder<MainMenu_HS>& b) {
    using Self = MainMenu_HS;
    b.field("dialogexit", &Self::dialogexit)
        .field("play", &Self::play)
        .field("feedback", &Self::feedback)
        .field("exitbt", &Self::exitbt)
        .field("buttonSound", &Self::buttonSound)
        .field("moreapps", &Self::moreapps)
        .field("miniadicon", &Self::miniadicon)
        .field("playerobj1", &Self::playerobj1)
        .field("playerobj2", &Self::playerobj2)
        .field("gamename", &Self::gamename)
        .privateField("Exitadd", &Self::Exitadd)
        .staticField("ads", &Self::ads)
        .staticField("mainmenufirst", &Self::mainmenufirst)
        .staticField("adsalternative", &Self::adsalternative)
        .op("Play", &Self::Play)
        .op("MoreApps", &Self::MoreApps)
        .op("FeedBack", &Self::FeedBack)
        .op("Exit", &Self::Exit)
        .op("ButtonYes", &Self::ButtonYes)
        .op("ButtonNo", &Self::ButtonNo);
}
