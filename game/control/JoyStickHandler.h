// JoyStickHandler: the robot form's walk animation and footsteps, driven by "playerjoystick".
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

// The joystick package moves the robot; this adds the animator's "horizontal",
// "vertical" and "flymode" and a looping footstep sound. While the robot flies
// the ground parameters and the footsteps stay as they were at take-off.
class JoyStickHandler : public engine::Component {
  public:
    engine::Asset<engine::AudioClip> footstepsound;
    engine::Ref<engine::AudioSource> audio; // bound in the scene files

    void onEnable() override;
    void onFirstRun() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<JoyStickHandler>& b);

  private:
    void onJoystickMove(const engine::JoystickMove& move);
    void onJoystickMoveEnd(const engine::JoystickMove& move);

    engine::Ref<engine::SceneObject> joystick; // kept for the scene's sake; nothing reads it
    engine::Ref<engine::Animator> anim;        // on the own object; missing until the first run
    // True while the footstep loop plays: each drag on the ground starts it, the first
    // one included, and each release on the ground stops it.
    bool soundcheck = false;
    controldetail::JoystickSubscription subscription;
};
