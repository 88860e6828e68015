// AnimationController: the four button triggers on the own animator.
#include "game/control/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/mission/RoboTransformControler.h"

void AnimationController::go() {
    move("go");
}

void AnimationController::back() {
    move("back");
}

void AnimationController::left() {
    move("left");
}

void AnimationController::right() {
    move("right");
}

void AnimationController::move(std::string_view trigger) {
    // Only the ground's states take the moves: a trigger set in flight would wait there and
    // dash the robot off on landing, long after the press.
    if (RoboTransformControler::flymode) return;
    animator->setTrigger(trigger);
}

void AnimationController::onFirstRun() {
    animator = object().getComponent<engine::Animator>();
    character = object().getComponent<engine::CapsuleCollider>();
}

void AnimationController::describe(engine::TypeBuilder<AnimationController>& b) {
    b.privateField("animator", &AnimationController::animator)
        .privateField("character", &AnimationController::character)
        .op("go", &AnimationController::go)
        .op("back", &AnimationController::back)
        .op("left", &AnimationController::left)
        .op("right", &AnimationController::right);
}
