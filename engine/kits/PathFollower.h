// PathFollower: walks its object along a path of waypoints, facing the way it goes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

template <typename T> class TypeBuilder;

// What happens at the last waypoint. Scene files store the integer value, in this order.
enum class PathMode { Loop, PingPong, Once };

// Moves on scaled time, so a paused game stops it. Waypoints that are unset or
// destroyed are skipped; with none left the object stands still. While walking,
// the Animator on the object (if any) plays walkState; while paused, idleState.
class PathFollower : public Component {
  public:
    std::vector<Ref<SceneObject>> waypoints;
    PathMode pathMode = PathMode::Loop;
    float speed = 3;                  // metres per second; negative counts as 0
    float turnDegreesPerSecond = 360; // 0 or less: faces the new direction at once
    std::string walkState = "walk";
    std::string idleState = "idle";

    // Stops where it is and shows the idle animation; pausing again changes nothing.
    void pause();
    // Goes on toward the same waypoint and shows the walk animation.
    void resume();
    bool isPaused() const { return paused; }
    // The index in waypoints it is heading for.
    int currentWaypoint() const { return current; }

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(TypeBuilder<PathFollower>& b);

  private:
    SceneObject* waypointAt(int index) const;
    // The next index after `current`, turning round or wrapping as the mode says;
    // false when a Once path has ended.
    bool advance();
    void playState(const std::string& state);
    void face(Vec3 direction, float dt);

    bool paused = false;
    bool finished = false;
    int current = 0;
    int direction = 1; // +1 forwards along the list, -1 on the way back of a ping-pong
};

} // namespace engine
