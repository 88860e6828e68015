// Registering the animation components under their scene-file names.
#include "engine/anim/Anim.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void registerAnimComponents() {
    registry().add<Animator>("Animator", &Animator::describe);
    registry().add<ClipAnimation>("ClipAnimation", &ClipAnimation::describe);
}

} // namespace engine
