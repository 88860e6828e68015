// SmoothFollow: target presets and the damped follow of the late step.
#include "game/mission/SmoothFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

engine::Ref<SmoothFollow> SmoothFollow::instance;
int32_t SmoothFollow::cameraSwitch = 0;

namespace {

// Metres the camera keeps in front of the scenery it is pulled in before.
constexpr float kWallGap = 0.5f;
// Per second: the share of the way back out to the goal the camera closes, once clear.
constexpr float kEaseOutRate = 3.0f;
// Jolts a second of the crash's shake, and the phase between its two directions, so that the
// view shudders about rather than along a line.
constexpr float kShakeHz = 17.0f;
constexpr float kShakeCrossPhase = 1.7f;
constexpr float kTwoPi = 6.2831853f;

} // namespace

void SmoothFollow::CameraSwitch(ObjectRef setcam, float setdistance, float setheight) {
    target = setcam;
    distance = setdistance;
    height = setheight;
}

void SmoothFollow::player_cams() {
    CameraSwitch(playercam, 0, 0);
}

void SmoothFollow::player_cams1() {
    CameraSwitch(playercam1, 9, 3);
}

void SmoothFollow::Truck_Cam_rotation() {
    CameraSwitch(truck_camrotation, 4.52f, 1.79f);
}

void SmoothFollow::shake(float strength) {
    const float wanted = std::isfinite(strength) ? engine::clamp01(strength) : 0.0f;
    const float left = shakeSeconds > 0 ? 1 - shakeAge / shakeSeconds : 0.0f;
    if (wanted < shakeStrength * left) return;
    shakeStrength = wanted;
    shakeAge = 0;
}

engine::Vec3 SmoothFollow::shakeOffset(const engine::SceneObject& camera, float frameSeconds) {
    if (!(shakeStrength > 0) || !(shakeSeconds > 0) || shakeAge >= shakeSeconds) {
        shakeStrength = 0;
        return {};
    }
    const float left = 1 - shakeAge / shakeSeconds;
    const float reach = shakeAmplitude * shakeStrength * left * left;
    const float phase = kTwoPi * kShakeHz * shakeAge;
    shakeAge += frameSeconds;
    return camera.right() * (reach * std::sin(phase)) +
           camera.up() * (reach * 0.6f * std::sin(phase + kShakeCrossPhase));
}

void SmoothFollow::onFirstRun() {
    instance = this;
    cameraSwitch = 0;
}

void SmoothFollow::onLateUpdate() {
    const engine::SceneObject* followed = target.get();
    if (!followed) return;
    engine::SceneObject& camera = object();
    const float frameSeconds = time().deltaTime;
    const engine::Vec3 targetPosition = followed->position();
    // Pulled in before a wall, the camera stands lower than its goal: the height smoothing goes
    // on from the goal's height, unless something else has moved the camera since.
    const bool isWherePlaced =
        hasPlaced && engine::distance(camera.position(), placedPosition + shownShake) < 1e-4f;

    const float wantedHeading = followed->eulerAngles().y + X;
    const float wantedHeight = targetPosition.y + height;
    // lerpAngle takes the shorter arc, so a target turning from 350 to 10
    // degrees swings the camera 20 degrees, not 340 back round.
    const float heading =
        engine::lerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * frameSeconds);
    const float currentHeight = isWherePlaced ? goalHeight : camera.position().y;
    float cameraHeight = engine::lerp(currentHeight, wantedHeight, heightDamping * frameSeconds);
    if (maxHeightLag > 0)
        cameraHeight =
            std::clamp(cameraHeight, wantedHeight - maxHeightLag, wantedHeight + maxHeightLag);

    const engine::Quat turn = engine::Quat::angleAxis(heading, engine::Vec3::up());
    engine::Vec3 goal = targetPosition - (turn * engine::Vec3::forward()) * distance;
    goal.y = cameraHeight;
    goalHeight = cameraHeight;
    placedPosition = placeBeforeScenery(targetPosition, goal, isWherePlaced, frameSeconds);
    hasPlaced = true;
    // The whole view jolts (camera and the point it looks at together), so the heading the
    // smoothing reads back next frame is the unshaken one.
    shownShake = shakeOffset(camera, frameSeconds);
    camera.setPosition(placedPosition + shownShake);
    // With the camera on the target itself (distance and height 0) there is no
    // direction to look along; lookAt then keeps the camera's rotation.
    camera.lookAt(targetPosition + shownShake);
}

engine::Vec3 SmoothFollow::placeBeforeScenery(engine::Vec3 targetPosition, engine::Vec3 goal,
                                              bool isWherePlaced, float frameSeconds) {
    const engine::Vec3 line = goal - targetPosition;
    const float goalDistance = engine::length(line);
    auto* physics = world().findSystem<engine::PhysicsWorld>();
    if (!physics || goalDistance < kWallGap) {
        shownDistance = goalDistance;
        return goal;
    }
    float clearDistance = goalDistance;
    // The followed form's own colliders (the target may be a child of it) do not count.
    const engine::SceneObject* form = target.get();
    while (form->parent())
        form = form->parent();
    if (const auto hit = physics->linecast(targetPosition, goal, form))
        clearDistance = std::max(0.0f, hit->distance - kWallGap);
    // In at once, so no frame shows the wall from inside; out again gently once the way clears.
    const float easedOut =
        isWherePlaced ? engine::lerp(shownDistance, goalDistance, kEaseOutRate * frameSeconds)
                      : goalDistance;
    shownDistance = std::min(clearDistance, easedOut);
    return targetPosition + line * (shownDistance / goalDistance);
}

void SmoothFollow::describe(engine::TypeBuilder<SmoothFollow>& b) {
    using Self = SmoothFollow;
    b.field("target", &Self::target)
        .field("distance", &Self::distance)
        .field("height", &Self::height)
        .field("heightDamping", &Self::heightDamping)
        .field("rotationDamping", &Self::rotationDamping)
        .field("X", &Self::X)
        .field("maxHeightLag", &Self::maxHeightLag)
        .field("playercam", &Self::playercam)
        .field("playercam1", &Self::playercam1)
        .field("truck_camrotation", &Self::truck_camrotation)
        .field("Y", &Self::Y)
        .field("cameraSwitchView", &Self::cameraSwitchView)
        .field("CivilianHelper", &Self::CivilianHelper)
        .field("shakeAmplitude", &Self::shakeAmplitude)
        .field("shakeSeconds", &Self::shakeSeconds)
        .privateField("shownDistance", &Self::shownDistance)
        .privateField("shownShake", &Self::shownShake)
        .staticField("instance", &Self::instance)
        .staticField("cameraSwitch", &Self::cameraSwitch)
        .op("CameraSwitch", &Self::CameraSwitch)
        .op("player_cams", &Self::player_cams)
        .op("player_cams1", &Self::player_cams1)
        .op("Truck_Cam_rotation", &Self::Truck_Cam_rotation)
        .op("shake", &Self::shake);
}
