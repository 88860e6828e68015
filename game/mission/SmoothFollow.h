// SmoothFollow: the follow camera on the main camera, behind and above a target.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// After all per-frame work the camera stands `distance` behind the target along
// a damped heading, at a damped height, and looks at it. The smoothing state is
// the camera's own pose, so a new target makes the camera glide from where it is.
// That place is the camera's goal: where scenery stands between the target and it,
// the camera moves in along the line to just in front of the scenery, and eases
// back out when the way is clear; the fields keep their values meanwhile. A crash's
// shake (shake()) jolts the view over that for a moment.
class SmoothFollow : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef target;           // may be missing: then the camera stays put
    float distance = 5;         // world units, horizontally behind the target
    float height = 2;           // world units above the target's position
    float heightDamping = 3;    // per second
    float rotationDamping = 50; // per second; at 50 frames a second or fewer the turn is immediate
    float X = 0;                // degrees added to the target's heading
    // World units the smoothed height may trail the wanted one by, either way; 0 or less: no
    // limit. A form climbing faster than the smoothing follows would otherwise leave the camera
    // below it, showing its belly against the sky.
    float maxHeightLag = 0;
    // A crash's shake: metres the view jolts at full strength, and how long it takes to settle.
    float shakeAmplitude = 0.35f;
    float shakeSeconds = 0.4f;
    ObjectRef playercam;
    ObjectRef playercam1;
    ObjectRef truck_camrotation;
    float Y = 0;
    std::vector<ObjectRef> cameraSwitchView;
    ObjectRef CivilianHelper;

    static engine::Ref<SmoothFollow> instance;
    static int32_t cameraSwitch;

    // Takes effect in the next late step; callers pass the new target's transform.
    void CameraSwitch(ObjectRef setcam, float setdistance, float setheight);
    void player_cams();
    void player_cams1();
    void Truck_Cam_rotation();
    // Jolts the view for shakeSeconds, strength 0..1 of shakeAmplitude; a stronger shake
    // replaces a weaker one under way. The shake is an offset over the follow: the camera's
    // fields and its smoothing are untouched by it.
    void shake(float strength);

    void onFirstRun() override;
    void onLateUpdate() override;

    static void describe(engine::TypeBuilder<SmoothFollow>& b);

  private:
    // Where the camera stands this frame: the goal, or before the scenery in the way.
    engine::Vec3 placeBeforeScenery(engine::Vec3 targetPosition, engine::Vec3 goal,
                                    bool isWherePlaced, float frameSeconds);
    // This frame's shake, in the camera's own right and up; advances the shake's clock.
    engine::Vec3 shakeOffset(const engine::SceneObject& camera, float frameSeconds);

    bool hasPlaced = false;
    engine::Vec3 placedPosition; // where the camera was put last
    float goalHeight = 0;        // the smoothed height of the goal
    float shownDistance = 0;     // metres from the target along the line to the goal
    engine::Vec3 shownShake;     // the shake added to the placed position this frame
    float shakeStrength = 0;     // 0..1 at the start of the shake under way
    float shakeAge = 0;          // seconds into it
};
