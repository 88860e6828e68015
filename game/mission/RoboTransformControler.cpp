// RoboTransformControler: the data model and operations registered, and a mission's start-up.
#include "game/mission/RoboTransformControler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/mission/GlobalScripts.h"

using engine::arrayEntry;

// Starts a mission and publishes the controller to the registry. The first run clears the state
// left by an earlier mission, makes the robot the current form, then sets up the level and its
// texts before the briefing sequence and a delayed call begin. Those two are started by name, and
// the names are the strings registered in describe, so the two functions must be changed together.
// The statics here are shared with the scene's other components.
bool RoboTransformControler::flymode = false;
int32_t RoboTransformControler::carshitcount = 0;
int32_t RoboTransformControler::itscount = 0;
bool RoboTransformControler::Checkk = false;

void RoboTransformControler::onFirstRun() {
    Show1();
    Show2();
    // A restarted mission reloads the scene but keeps the statics: reset them
    // here, or the previous mission's kills and flight would leak in.
    totalcarhit = 0;
    carshitcount = 0;
    flymode = false;
    check_objrotation = false;
    // Slot 0 is the robot, the form every mission starts in. Until this line getcurrent_objplayer
    // returns an empty reference, so code that needs the form must run later.
    current_obj = arrayEntry(players, 0);
    // Entry 1 is the landing button, of no use while flymode is false and the robot stands on the
    // ground.
    arrayEntry(flyuibtns, 1).setActive(false);
    engine::logInfo(engine::cat("Currlevelindex", GlobalScripts::CurrLevelIndex));
    // The resets above must stay ahead of this call: whatever it sets for the level, such as a
    // goal in totalcarhit, would be wiped by a reset that came after it.
    levelselection();
    settext();
    // The compiler does not check this string against the method. A rename has to reach the
    // sequence entry in describe too, and the same goes for the delayed call below and its op
    // entry.
    startSequence("MissionStatement");
    callLater("offplayerrcccanvas", 1.0f);
}

// Operations that return an engine::Sequence, MissionStatement and ShowText2, are registered with
// sequence and the others with op. The three operations with empty bodies stay listed because
// scene files bind them. The two form-changing sequences and showDrivingPanel are not listed, so
// they cannot be started by name through these entries.
void RoboTransformControler::describe(engine::TypeBuilder<RoboTransformControler>& b) {
    using Self = RoboTransformControler;
    // The strings are the names scene files use to bind references, so renaming a member is
    // harmless only while its string stays the same.
    b.field("players", &Self::players)
        .field("playercams", &Self::playercams)
        .field("playercanvas", &Self::playercanvas)
        .field("transformeffects", &Self::transformeffects)
        .field("flyuibtns", &Self::flyuibtns)
        .field("Animrobot", &Self::Animrobot)
        .field("p_joystick", &Self::p_joystick)
        .privateField("current_obj", &Self::current_obj)
        .privateField("resetpositon", &Self::resetpositon)
        .privateField("resetrotation", &Self::resetrotation)
        .privateField("check_objrotation", &Self::check_objrotation)
        .field("Mode1", &Self::Mode1)
        .field("Mode2", &Self::Mode2)
        .field("targets", &Self::targets)
        .field("Playerpos", &Self::Playerpos)
        .privateField("totalcarhit", &Self::totalcarhit)
        .privateField("pendingChange", &Self::pendingChange)
        .privateField("isLanding", &Self::isLanding)
        .field("statement", &Self::statement)
        .field("missionStatement", &Self::missionStatement)
        .field("totalstatementtext", &Self::totalstatementtext)
        .field("TotalCarstext", &Self::TotalCarstext)
        .field("leveltext", &Self::leveltext)
        .field("completed", &Self::completed)
        .field("lockText", &Self::lockText)
        .field("UnlockHeliplane_text", &Self::UnlockHeliplane_text)
        .field("showText1", &Self::showText1)
        .field("showText2", &Self::showText2)
        .field("Snakebtn", &Self::Snakebtn)
        .field("Carbtn", &Self::Carbtn)
        .field("Mapplayer", &Self::Mapplayer)
        .field("audio", &Self::audio)
        .field("transformsound", &Self::transformsound)
        .staticField("flymode", &Self::flymode)
        .staticField("carshitcount", &Self::carshitcount)
        .staticField("itscount", &Self::itscount)
        .staticField("Checkk", &Self::Checkk)
        .op("Show1", &Self::Show1)
        .op("Show2", &Self::Show2)
        .op("levelselection", &Self::levelselection)
        .op("settext", &Self::settext)
        .op("offplayerrcccanvas", &Self::offplayerrcccanvas)
        .sequence("MissionStatement", &Self::MissionStatement)
        .op("start_transformationto_Obj", &Self::start_transformationto_Obj)
        .op("transform_robotoobj", &Self::transform_robotoobj)
        .op("transform_objto_obj", &Self::transform_objto_obj)
        .op("playtransformsound", &Self::playtransformsound)
        .op("onflymode", &Self::onflymode)
        .op("off_playeruptranslate", &Self::off_playeruptranslate)
        .op("off_playertranslate", &Self::off_playertranslate)
        .op("off_alltranslate", &Self::off_alltranslate)
        .op("locktext", &Self::locktext)
        .op("ShowText1", &Self::ShowText1)
        .op("TextSnake", &Self::TextSnake)
        .sequence("ShowText2", &Self::ShowText2)
        .op("off_heliplanetext", &Self::off_heliplanetext)
        .op("start_transformto_Robo", &Self::start_transformto_Robo)
        .op("curr_P_flysetting", &Self::curr_P_flysetting)
        .op("curr_P_nonflysetting", &Self::curr_P_nonflysetting)
        .op("onfire", &Self::onfire)
        .op("onfirewithweaponsystem", &Self::onfirewithweaponsystem)
        .op("updatecarhittext", &Self::updatecarhittext);
}
