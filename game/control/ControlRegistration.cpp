// The control module's registration.
#include "game/control/ControlRegistration.h"

#include "game/control/AnimationController.h"
#include "game/control/BikeMaterial.h"
#include "game/control/FormJoystick.h"
#include "game/control/FormPanel.h"
#include "game/control/FormSound.h"
#include "game/control/InputLegend.h"
#include "game/control/JoyStickHandler.h"
#include "game/control/JoystickEvent.h"
#include "game/control/LeopardJoyStick.h"
#include "game/control/Lookat.h"
#include "game/control/PadFormPicker.h"
#include "game/control/PadStickButton.h"
#include "game/control/RobotMaterial.h"
#include "game/control/SnakeMaterial.h"
#include "game/control/Transformback_Tire.h"
#include "game/control/env.h"
#include "game/control/rotation.h"
#include "game/control/skyboxrotation.h"

#include "engine/anim/Anim.h"
#include "engine/audio/AudioSetup.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/KitComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiRegistration.h"

// Fills the component registry in two steps: the engine modules first, then this module's own
// components. Each of the latter is added as a C++ type, a name and a pointer to its describe
// function, which lists the fields open to binding. A new component needs its own add line here,
// and the engine module of any new field type has to be among the calls before them.
void registerControlComponents() {
    // The forms' scene files bind animators, audio sources, renderers, the sky,
    // the bike's controller and text labels to these components' fields, and a
    // field's type must be known before a scene can bind it.
    engine::registerAnimComponents();
    // JoyStickHandler and LeopardJoyStick bind an AudioSource as audio, and FormSound looks one up
    // on its own object.
    engine::registerAudioComponents();
    engine::registerKitComponents();
    engine::registerPhysicsComponents();
    engine::registerRenderComponents();
    // JoystickEvent's HeliSpeeed refers to a UI Text, so the field depends on this call even
    // though nothing reads it.
    engine::registerUiComponents();
    auto& types = engine::registry();
    // The name is a string apart from the type: renaming a class must leave it as it is, or scenes
    // using it no longer match.
    types.add<JoyStickHandler>("JoyStickHandler", &JoyStickHandler::describe);
    types.add<LeopardJoyStick>("LeopardJoyStick", &LeopardJoyStick::describe);
    types.add<JoystickEvent>("JoystickEvent", &JoystickEvent::describe);
    // This describe is empty, as FormJoystick has no fields to bind.
    types.add<FormJoystick>("FormJoystick", &FormJoystick::describe);
    types.add<FormPanel>("FormPanel", &FormPanel::describe);
    types.add<FormSound>("FormSound", &FormSound::describe);
    types.add<PadFormPicker>("PadFormPicker", &PadFormPicker::describe);
    types.add<PadStickButton>("PadStickButton", &PadStickButton::describe);
    types.add<InputLegend>("InputLegend", &InputLegend::describe);
    types.add<AnimationController>("AnimationController", &AnimationController::describe);
    types.add<RobotMaterial>("RobotMaterial", &RobotMaterial::describe);
    types.add<SnakeMaterial>("SnakeMaterial", &SnakeMaterial::describe);
    types.add<BikeMaterial>("BikeMaterial", &BikeMaterial::describe);
    types.add<rotation>("rotation", &rotation::describe);
    types.add<skyboxrotation>("skyboxrotation", &skyboxrotation::describe);
    types.add<Transformback_Tire>("Transformback_Tire", &Transformback_Tire::describe);
    types.add<Lookat>("Lookat", &Lookat::describe);
    types.add<env>("env", &env::describe);
}
