// JoyStickHandler: parameters and footsteps from the robot's joystick events.
#include "game/control/JoyStickHandler.h"

#include "game/control/detail/Footsteps.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/mission/RoboTransformControler.h"

#include <string_view>

namespace {
// Turns the events of one named stick into animator parameters and a footstep loop. The
// subscription made on enabling feeds the move and release handlers, which both consult the shared
// flight flag before touching the ground parameters. The frame update passes that flag on as well,
// so the animator follows a take-off while no stick is touched. The handlers use anim unchecked,
// so the first run has to come before the first event of this stick.
constexpr std::string_view kPlayerJoystick = "playerjoystick";

void setAxisParams(engine::Animator& anim, engine::Vec2 axis) {
    // Interned on first use rather than at start-up, when the name table may not exist yet.
    static const engine::NameId horizontal = engine::Animator::paramId("horizontal");
    static const engine::NameId vertical = engine::Animator::paramId("vertical");
    anim.setFloat(horizontal, axis.x);
    anim.setFloat(vertical, axis.y);
}
} // namespace

void JoyStickHandler::onEnable() {
    subscription.subscribe(
        *this, [this](const engine::JoystickMove& m) { onJoystickMove(m); },
        [this](const engine::JoystickMove& m) { onJoystickMoveEnd(m); });
}

void JoyStickHandler::onFirstRun() {
    joystick = world().findByName(kPlayerJoystick);
    anim = object().getComponent<engine::Animator>();
    // Off, so the first step already sounds (started on, the first drag was silent).
    soundcheck = false;
}

void JoyStickHandler::onUpdate() {
    anim->setBool("flymode", RoboTransformControler::flymode);
}

// The subscribed lambdas hold this, so they must not stay subscribed once the component is off or
// gone.
void JoyStickHandler::onDisable() {
    subscription.unsubscribe();
}

void JoyStickHandler::onDestroy() {
    subscription.unsubscribe();
}

void JoyStickHandler::onJoystickMove(const engine::JoystickMove& move) {
    if (move.joystickName != kPlayerJoystick) return;
    if (RoboTransformControler::flymode) {
        anim->setBool("flymode", true);
        return;
    }
    anim->setBool("flymode", false);
    // Moves arrive every frame of a drag; the flag lets only the first one start the loop, which
    // would otherwise restart each frame.
    if (!soundcheck) {
        controldetail::startFootsteps(*audio, footstepsound);
        soundcheck = true;
    }
    setAxisParams(*anim, move.axis);
}

void JoyStickHandler::onJoystickMoveEnd(const engine::JoystickMove& move) {
    if (move.joystickName != kPlayerJoystick) {
        if (RoboTransformControler::flymode) anim->setBool("flymode", true);
        return;
    }
    // A release in flight leaves soundcheck as it was. If it was true, the next ground drag starts
    // no second loop, and the release after it stops the one playing.
    if (RoboTransformControler::flymode) return;
    anim->setBool("flymode", false);
    if (soundcheck) {
        controldetail::stopFootsteps(*audio);
        soundcheck = false;
    }
    // The release's own axis is written, so the walk parameters do not keep the last drag's
    // values.
    setAxisParams(*anim, move.axis);
}

void JoyStickHandler::describe(engine::TypeBuilder<JoyStickHandler>& b) {
    b.privateField("joystick", &JoyStickHandler::joystick)
        .privateField("anim", &JoyStickHandler::anim)
        .field("footstepsound", &JoyStickHandler::footstepsound)
        .field("audio", &JoyStickHandler::audio)
        .privateField("soundcheck", &JoyStickHandler::soundcheck);
}
