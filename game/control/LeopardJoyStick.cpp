// LeopardJoyStick: run, idle and footsteps from the leopard's joystick events.
#include "game/control/LeopardJoyStick.h"

#include "game/control/detail/Footsteps.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/mission/RoboTransformControler.h"

#include <string_view>

namespace {
constexpr std::string_view kLeopardJoystick = "player2joystick";

// The stick raises a move every frame it is held; playing the state each time
// would restart it, and the leopard would stand frozen in the first pose of its run.
void keepPlaying(engine::Animator& anim, std::string_view state) {
    if (anim.currentState() != state) anim.play(state);
}
} // namespace

void LeopardJoyStick::onEnable() {
    subscription.subscribe(
        *this, [this](const engine::JoystickMove& m) { onJoystickMove(m); },
        [this](const engine::JoystickMove& m) { onJoystickMoveEnd(m); });
}

void LeopardJoyStick::onFirstRun() {
    joystick = world().findByName("playerjoystick");
    anim = object().getComponent<engine::Animator>();
    // Off, so the first step already sounds (started on, the first drag was silent).
    soundcheck = false;
}

void LeopardJoyStick::onDisable() {
    subscription.unsubscribe();
}

void LeopardJoyStick::onDestroy() {
    subscription.unsubscribe();
}

void LeopardJoyStick::onJoystickMove(const engine::JoystickMove& move) {
    if (move.joystickName != kLeopardJoystick || RoboTransformControler::flymode) return;
    keepPlaying(*anim, "run");
    if (!soundcheck) {
        controldetail::startFootsteps(*audio, footstepsound);
        soundcheck = true;
    }
}

void LeopardJoyStick::onJoystickMoveEnd(const engine::JoystickMove& move) {
    if (move.joystickName != kLeopardJoystick || RoboTransformControler::flymode) return;
    keepPlaying(*anim, "idle");
    if (soundcheck) {
        controldetail::stopFootsteps(*audio);
        soundcheck = false;
    }
}

void LeopardJoyStick::describe(engine::TypeBuilder<LeopardJoyStick>& b) {
    b.privateField("joystick", &LeopardJoyStick::joystick)
        .privateField("anim", &LeopardJoyStick::anim)
        .field("footstepsound", &LeopardJoyStick::footstepsound)
        .field("audio", &LeopardJoyStick::audio)
        .privateField("soundcheck", &LeopardJoyStick::soundcheck)
        .field("charac", &LeopardJoyStick::charac);
}
