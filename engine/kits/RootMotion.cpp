// RootMotion: the clips' motion as the rigid body's velocity.
#include "engine/kits/RootMotion.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Finds the Animator and Rigidbody once, then on each physics step turns the clips' local motion
// into world velocity for the body.
void RootMotion::onFirstRun() {
    animator = object().getComponent<Animator>();
    body = object().getComponent<Rigidbody>();
}

void RootMotion::onPhysicsStep() {
    Animator* a = animator.get();
    Rigidbody* b = body.get();
    if (!a || !b) return;
    const Vec3 motion = a->motion();
    // Compares the squared length, so motion slower than about 0.001 counts as still.
    const bool moves = dot(motion, motion) > 1e-6f;
    // The first still step passes, to stop the body; later ones leave its velocity alone.
    if (!moves && !isMoving) return;
    isMoving = moves;
    const Vec3 along = object().rotation() * motion;
    b->setVelocity({along.x, b->velocity().y, along.z});
}

void RootMotion::describe(TypeBuilder<RootMotion>& b) {
    b.privateField("animator", &RootMotion::animator).privateField("body", &RootMotion::body);
}

} // namespace engine
