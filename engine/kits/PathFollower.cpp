// PathFollower: moving along the waypoints, turning, pausing and resuming.
#include "engine/kits/PathFollower.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

void PathFollower::pause() {
    if (paused) return;
    // Only on the change: the shooters ask for pause and resume every frame, and
    // replaying a state each frame would freeze it on its first pose.
    paused = true;
    playState(idleState);
}

void PathFollower::resume() {
    if (!paused) return;
    paused = false;
    playState(walkState);
}

void PathFollower::onFirstRun() {
    if (current < 0 || current >= static_cast<int>(waypoints.size())) current = 0;
    playState(paused ? idleState : walkState);
}

SceneObject* PathFollower::waypointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[static_cast<size_t>(index)].get();
}

bool PathFollower::advance() {
    const int count = static_cast<int>(waypoints.size());
    if (count <= 1) return count == 1;
    int next = current + direction;
    if (next < 0 || next >= count) {
        switch (pathMode) {
        case PathMode::PingPong:
            direction = -direction;
            next = current + direction;
            break;
        case PathMode::Once:
            return false;
        case PathMode::Loop:
        default:
            next = direction > 0 ? 0 : count - 1;
            break;
        }
    }
    current = next;
    return true;
}

void PathFollower::onUpdate() {
    if (paused || finished || waypoints.empty()) return;
    const float dt = time().deltaTime;
    float budget = std::isfinite(speed) && speed > 0 ? speed * dt : 0;
    if (budget <= 0) return;
    if (current < 0 || current >= static_cast<int>(waypoints.size())) current = 0;

    SceneObject& self = object();
    Vec3 position = self.position();
    Vec3 heading;
    // Whatever the frame's distance leaves after reaching a waypoint carries on
    // toward the next one, so the pace does not depend on the frame rate. Each
    // waypoint is visited at most once a frame: coinciding or missing waypoints
    // cannot spin this loop.
    for (size_t visits = 0; visits <= waypoints.size() && budget > 0; ++visits) {
        SceneObject* target = waypointAt(current);
        if (!target) {
            if (!advance()) {
                finished = true;
                break;
            }
            continue;
        }
        const Vec3 goal = target->position();
        const Vec3 toGoal = goal - position;
        const float distanceLeft = length(toGoal);
        if (distanceLeft > budget) {
            heading = toGoal;
            position += toGoal * (budget / distanceLeft);
            budget = 0;
            break;
        }
        if (distanceLeft > 0) heading = toGoal;
        position = goal;
        budget -= distanceLeft;
        if (!advance()) {
            finished = true;
            break;
        }
    }
    self.setPosition(position);
    face(heading, dt);
    if (finished) playState(idleState);
}

void PathFollower::face(Vec3 heading, float dt) {
    heading.y = 0; // walkers stay upright on slopes
    if (lengthSquared(heading) < 1e-10f) return;
    const Quat wanted = Quat::lookRotation(normalized(heading));
    SceneObject& self = object();
    if (!(turnDegreesPerSecond > 0) || !std::isfinite(turnDegreesPerSecond)) {
        self.setRotation(wanted);
        return;
    }
    self.setRotation(rotateTowards(self.rotation(), wanted, turnDegreesPerSecond * dt));
}

void PathFollower::playState(const std::string& state) {
    if (state.empty()) return;
    if (auto* animator = object().getComponent<Animator>()) animator->play(state);
}

void PathFollower::describe(TypeBuilder<PathFollower>& b) {
    b.field("waypoints", &PathFollower::waypoints)
        .field("pathMode", &PathFollower::pathMode)
        .field("speed", &PathFollower::speed)
        .field("turnDegreesPerSecond", &PathFollower::turnDegreesPerSecond)
        .field("walkState", &PathFollower::walkState)
        .field("idleState", &PathFollower::idleState)
        .privateField("paused", &PathFollower::paused)
        .privateField("currentWaypoint", &PathFollower::current)
        .op("pause", &PathFollower::pause)
        .op("resume", &PathFollower::resume);
}

} // namespace engine
