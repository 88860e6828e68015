// JoystickEvent: the height band and the clip stop from the flight sticks' events.
#include "game/control/JoystickEvent.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/JoystickEvents.h"
#include "engine/ui/Text.h"
#include "game/mission/RoboTransformControler.h"

void JoystickEvent::onEnable() {
    subscription.subscribe(
        *this, [this](const engine::JoystickMove& m) { onJoystickMove(m); },
        [this](const engine::JoystickMove& m) { onJoystickMoveEnd(m); });
}

void JoystickEvent::onFirstRun() {
    Player = world().findByTag("Player");
}

void JoystickEvent::onDisable() {
    subscription.unsubscribe();
}

void JoystickEvent::onDestroy() {
    subscription.unsubscribe();
}

void JoystickEvent::onJoystickMove(const engine::JoystickMove& move) {
    if (move.joystickName != "RightJoy") return;
    keepInBand();
}

void JoystickEvent::onLateUpdate() {
    // In flight more than the altitude stick moves the form up and down: the player's stick (the
    // one the keys and the left stick drive) climbs and dives, and pitches the form so that its
    // forward steps sink it. So the band holds every frame of a flight, after all of them have
    // moved, from the moment the form is inside it: a take-off from the ground climbs into it
    // instead of jumping up to its floor.
    if (!RoboTransformControler::flymode || !Player) {
        hasReachedBand = false;
        return;
    }
    if (Player->localPosition().y >= maxlowlevel) hasReachedBand = true;
    if (hasReachedBand) keepInBand();
}

void JoystickEvent::keepInBand() {
    engine::SceneObject& player = *Player;
    engine::Vec3 local = player.localPosition();
    if (local.y < maxlowlevel) {
        local.y = maxlowlevel;
        player.setLocalPosition(local);
    }
    if (local.y > maxHeight) {
        local.y = maxHeight;
        player.setLocalPosition(local);
    }
}

void JoystickEvent::onJoystickMoveEnd(const engine::JoystickMove& move) {
    if (move.joystickName != "LeftJoy") return;
    // A form without clips has nothing to stop; that is not a fault of the scene.
    if (auto* clips = Player->getComponent<engine::ClipAnimation>()) clips->stopAll();
}

void JoystickEvent::describe(engine::TypeBuilder<JoystickEvent>& b) {
    b.privateField("Player", &JoystickEvent::Player)
        .field("HeliSpeeed", &JoystickEvent::HeliSpeeed)
        .field("maxlowlevel", &JoystickEvent::maxlowlevel)
        .field("maxHeight", &JoystickEvent::maxHeight);
}
