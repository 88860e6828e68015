// LeopardJoyStick: the leopard form's run and idle states and footsteps, driven by
// "player2joystick".
#pragma once

#include "game/control/detail/JoystickSubscription.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
struct JoystickMove;
template <typename T> class TypeBuilder;
} // namespace engine

// Runs while its stick is held and idles when it is let go, on the ground only;
// the footstep loop follows the same rule as the robot's.
class LeopardJoyStick : public engine::Component {
  public:
    engine::Asset<engine::AudioClip> footstepsound;
    engine::Ref<engine::AudioSource> audio;  // bound in the scene files
    engine::Ref<engine::SceneObject> charac; // bound in the scene files; nothing reads it

    void onEnable() override;
    void onFirstRun() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<LeopardJoyStick>& b);

  private:
    void onJoystickMove(const engine::JoystickMove& move);
    void onJoystickMoveEnd(const engine::JoystickMove& move);

    engine::Ref<engine::SceneObject> joystick; // the robot's "playerjoystick"; nothing reads it
    engine::Ref<engine::Animator> anim;        // on the own object; missing until the first run
    bool soundcheck = false;                   // true while the footstep loop plays
    controldetail::JoystickSubscription subscription;
};
