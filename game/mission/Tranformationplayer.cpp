// Tranformationplayer: the "start" parameter of the transforming robot's animation.
#include "game/mission/Tranformationplayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

void Tranformationplayer::onFirstRun() {
    anim = object().getComponent<engine::Animator>();
}

void Tranformationplayer::play_transformation() {
    controller().setBool("start", true);
}

void Tranformationplayer::off_transformation() {
    controller().setBool("start", false);
}

engine::Animator& Tranformationplayer::controller() {
    // A change from a vehicle starts its robot in the frame that shows it, before its first run.
    if (!anim) anim = &engine::requireComponent<engine::Animator>(object());
    return *anim;
}

void Tranformationplayer::describe(engine::TypeBuilder<Tranformationplayer>& b) {
    b.privateField("anim", &Tranformationplayer::anim)
        .op("play_transformation", &Tranformationplayer::play_transformation)
        .op("off_transformation", &Tranformationplayer::off_transformation);
}
