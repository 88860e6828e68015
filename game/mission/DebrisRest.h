// DebrisRest: a piece of a wreck that leaves physics once it has landed and stopped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// On a debris piece with a Rigidbody. Once the piece has touched something and then moved slower
// than `speed` and turned slower than `angularSpeed` for `seconds` of physics steps in a row, its
// colliders and its body are switched off: it lies where it stopped, still drawn and still
// casting its shadow, until its removal, and costs the simulation nothing more. A piece that has
// touched nothing yet (still thrown up, or slow at the top of its flight) stays in physics, and
// so does one that has touched a body that may move away under it: a body awake and free, or a
// kinematic one on the move (a car that stopped under it and drives off).
class DebrisRest : public engine::Component {
  public:
    float speed = 0.3f;        // metres per second
    float angularSpeed = 0.6f; // radians per second
    float seconds = 0.2f;      // of scaled time

    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Contact& contact) override;

    static void describe(engine::TypeBuilder<DebrisRest>& b);

  private:
    bool isOnSomethingMoving() const;
    void leavePhysics();

    std::vector<engine::Ref<engine::SceneObject>> touched;
    float stillSeconds = 0;
};
