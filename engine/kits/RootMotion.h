// RootMotion: carries the object's rigid body by the motion its Animator's playing clips ask for.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Rigidbody;
template <typename T> class TypeBuilder;

// Each physics step while the clips move (the robot's dash forward, back or to a side), the
// body's horizontal velocity becomes that motion turned into the world, so walls and other bodies
// stop it as they stop any body; its fall is left alone. The step the motion ends, the horizontal
// velocity goes back to zero, so the dash ends where the clip does. Needs an Animator and a
// Rigidbody on the same object; without either it does nothing.
class RootMotion : public Component {
  public:
    void onFirstRun() override;
    void onPhysicsStep() override;

    static void describe(TypeBuilder<RootMotion>& b);

  private:
    Ref<Animator> animator;
    Ref<Rigidbody> body;
    bool isMoving = false;
};

} // namespace engine
