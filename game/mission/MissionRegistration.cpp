// The mission module's registration.
#include "game/mission/MissionRegistration.h"

#include "engine/anim/Anim.h"
#include "engine/audio/AudioSetup.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/KitComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiRegistration.h"
#include "game/mission/BikeflyContrloler.h"
#include "game/mission/CarCrash.h"
#include "game/mission/Carflycontroler.h"
#include "game/mission/Damage.h"
#include "game/mission/DamageReceiver.h"
#include "game/mission/DebrisRest.h"
#include "game/mission/EffectLifetime.h"
#include "game/mission/Explosion.h"
#include "game/mission/ExplosionObject.h"
#include "game/mission/FlashLight.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/Helicoptercontroler.h"
#include "game/mission/MissionFail.h"
#include "game/mission/MoverBullet.h"
#include "game/mission/MoverMissile.h"
#include "game/mission/PanelSwitch.h"
#include "game/mission/PlaneControler.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/Roboflycontroler.h"
#include "game/mission/RocketBlast.h"
#include "game/mission/Rocketbombing.h"
#include "game/mission/SceneLink.h"
#include "game/mission/SmoothFollow.h"
#include "game/mission/Start_game.h"
#include "game/mission/TargetFollow.h"
#include "game/mission/TimeController.h"
#include "game/mission/Tranformationplayer.h"
#include "game/mission/UnderwaterView.h"
#include "game/mission/WeaponBase.h"
#include "game/mission/WeaponController.h"
#include "game/mission/WeaponLauncher.h"
#include "game/mission/WeaponMount.h"
#include "game/mission/startmission.h"

// Fills the component registry with what mission scenes refer to, in three stages: the engine's
// component groups, the static values of GlobalScripts, then the mission's own component types.
// Each add ties a C++ type to the string it is known by and to the describe function that lists
// its fields and operations. It must run before a mission scene is loaded, and before anything
// writes the GlobalScripts values, because their contents at that moment become the start values.
void registerMissionComponents() {
    // Mission scenes bind Text labels and audio sources to these components'
    // fields, and the forms carry the joystick, car, camera, minimap, body and
    // animation components the transformations switch: the scene files must
    // know all those types too.
    engine::registerUiComponents();
    engine::registerAudioComponents();
    engine::registerKitComponents();
    // MoverMissile flies by setting the velocity of a Rigidbody, and MissionFail reacts to a
    // trigger collider, so the objects carrying them depend on these types.
    engine::registerPhysicsComponents();
    engine::registerAnimComponents();
    engine::registerRenderComponents(); // the camera the lock-on markers use, the flashes' lights
    // GlobalScripts has a deleted constructor and cannot be added as a component type below; its
    // fields go in as statics instead. Keep this ahead of any code that picks a mission: if
    // CurrLevelIndex already held 12, its start value would be 12 and not 0.
    GlobalScripts::registerStatics();
    auto& types = engine::registry();
    // The quoted name is separate from the C++ one. Here and below it keeps its spelling, however
    // odd, because data that uses the name would no longer find the type if it changed.
    types.add<RoboTransformControler>("RoboTransformControler", &RoboTransformControler::describe);
    types.add<SmoothFollow>("SmoothFollow", &SmoothFollow::describe);
    types.add<CarCrash>("CarCrash", &CarCrash::describe);
    types.add<TargetFollow>("TargetFollow", &TargetFollow::describe);
    types.add<UnderwaterView>("UnderwaterView", &UnderwaterView::describe);
    types.add<GameDialogs>("GameDialogs", &GameDialogs::describe);
    types.add<Tranformationplayer>("Tranformationplayer", &Tranformationplayer::describe);
    types.add<Roboflycontroler>("Roboflycontroler", &Roboflycontroler::describe);
    types.add<Carflycontroler>("Carflycontroler", &Carflycontroler::describe);
    types.add<BikeflyContrloler>("BikeflyContrloler", &BikeflyContrloler::describe);
    types.add<Helicoptercontroler>("Helicoptercontroler", &Helicoptercontroler::describe);
    types.add<PlaneControler>("PlaneControler", &PlaneControler::describe);
    types.add<startmission>("startmission", &startmission::describe);
    types.add<Start_game>("Start_game", &Start_game::describe);
    types.add<TimeController>("TimeController", &TimeController::describe);
    // MissionFail has no fields or operations to list, just its trigger handler, so there is no
    // describe function to pass.
    types.add<MissionFail>("MissionFail", nullptr);
    types.add<Rocketbombing>("Rocketbombing", &Rocketbombing::describe);
    types.add<PanelSwitch>("PanelSwitch", &PanelSwitch::describe);
    types.add<RocketBlast>("RocketBlast", &RocketBlast::describe);
    types.add<SceneLink>("SceneLink", &SceneLink::describe);
    // Bases before the types deriving from them, which inherit their fields.
    types.add<DamageReceiver>("DamageReceiver", nullptr);
    types.add<WeaponBase>("WeaponBase", &WeaponBase::describe);
    types.add<WeaponLauncher>("WeaponLauncher", &WeaponLauncher::describe);
    // The describe functions of both movers name WeaponBase as their base, so these two lines must
    // stay below its entry.
    types.add<MoverBullet>("MoverBullet", &MoverBullet::describe);
    types.add<MoverMissile>("MoverMissile", &MoverMissile::describe);
    types.add<DamageBase>("DamageBase", &DamageBase::describe);
    types.add<Damage>("Damage", &Damage::describe);
    types.add<Explosion>("Explosion", &Explosion::describe);
    types.add<ExplosionObject>("ExplosionObject", &ExplosionObject::describe);
    types.add<FlashLight>("FlashLight", &FlashLight::describe);
    types.add<EffectLifetime>("EffectLifetime", &EffectLifetime::describe);
    types.add<DebrisRest>("DebrisRest", &DebrisRest::describe);
    types.add<WeaponController>("WeaponController", &WeaponController::describe);
    types.add<WeaponMount>("WeaponMount", &WeaponMount::describe);
}
