// TargetFollow: keeps its object level with another transform along the world z axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Glides to the followed transform's z in every physics step, critically damped
// so it never passes it; its own x and y stay where the scene put them.
class TargetFollow : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> targetToFollow;
    float dampTime = 0.15f; // seconds, about the time to reach the target

    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<TargetFollow>& b);

  private:
    engine::Vec3 velocity; // the spring's state, carried from step to step
};
