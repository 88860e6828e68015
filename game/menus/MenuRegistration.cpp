// The menus module's registration.
#include "game/menus/MenuRegistration.h"

#include "engine/audio/AudioSetup.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/KitComponents.h"
#include "engine/ui/UiRegistration.h"
#include "game/menus/CameraController.h"
#include "game/menus/FirstRunNotice.h"
#include "game/menus/LevelSelection_HS.h"
#include "game/menus/MainMenu_HS.h"
#include "game/menus/MiniGameIndex.h"
#include "game/menus/MissionOneSelection_HS.h"
#include "game/menus/MissionTwoSelection_HS.h"
#include "game/menus/PopUp.h"
#include "game/menus/SavedProgressNotice.h"
#include "game/menus/SplashScreen.h"
#include "game/mission/GlobalScripts.h"

// Makes the front end's components known to the engine's component registry, so scene data can
// refer to them by name. The UI, audio and kit registrations that the screens build on run first,
// then the statics of GlobalScripts, then one entry for each screen class. An entry pairs the
// class name with its describe function, which lists the fields and operations the class exposes.
void registerMenuComponents() {
    // The screens bind buttons, labels, sliders and audio sources, and slide with the tween kit.
    engine::registerUiComponents();
    engine::registerAudioComponents();
    engine::registerKitComponents();
    GlobalScripts::registerStatics();
    auto& types = engine::registry();
    types.add<MainMenu_HS>("MainMenu_HS", &MainMenu_HS::describe);
    types.add<MiniGameIndex>("MiniGameIndex", &MiniGameIndex::describe);
    types.add<PopUp>("PopUp", &PopUp::describe);
    types.add<CameraController>("CameraController", &CameraController::describe);
    types.add<LevelSelection_HS>("LevelSelection_HS", &LevelSelection_HS::describe);
    // MissionSelection, the shared base, has no entry of its own; its fields and operations are
    // described through these two twins.
    types.add<MissionOneSelection_HS>("MissionOneSelection_HS", &MissionOneSelection_HS::describe);
    types.add<MissionTwoSelection_HS>("MissionTwoSelection_HS", &MissionTwoSelection_HS::describe);
    types.add<SavedProgressNotice>("SavedProgressNotice", &SavedProgressNotice::describe);
    types.add<SplashScreen>("SplashScreen", &SplashScreen::describe);
    types.add<FirstRunNotice>("FirstRunNotice", &FirstRunNotice::describe);
}
