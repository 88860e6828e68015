// TargetFollow: the damped glide along z of each physics step.
#include "game/mission/TargetFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

// Each physics step smooth-damps the object towards the target's z, handing the same velocity back
// in each time.
void TargetFollow::onPhysicsStep() {
    engine::SceneObject& self = object();
    const engine::Vec3 own = self.position();
    // Own x and y make z the only gap: from (2, 1, 0) with the target at z 8, the goal is (2, 1,
    // 8).
    const engine::Vec3 goal{own.x, own.y, targetToFollow->position().z};
    self.setPosition(engine::smoothDamp(own, goal, velocity, dampTime, time().fixedDeltaTime));
}

void TargetFollow::describe(engine::TypeBuilder<TargetFollow>& b) {
    b.field("targetToFollow", &TargetFollow::targetToFollow)
        .field("dampTime", &TargetFollow::dampTime)
        .privateField("velocity", &TargetFollow::velocity);
}
