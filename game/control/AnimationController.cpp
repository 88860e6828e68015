// AnimationController: the four button triggers on the own animator.
#include "game/control/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"

void AnimationController::go() {
    animator->setTrigger("go");
}

void AnimationController::back() {
    animator->setTrigger("back");
}

void AnimationController::left() {
    animator->setTrigger("left");
}

void AnimationController::right() {
    animator->setTrigger("right");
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
