// SmoothFollow: target presets and the damped follow of the late step.
#include "game/mission/SmoothFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"

engine::Ref<SmoothFollow> SmoothFollow::instance;
int32_t SmoothFollow::cameraSwitch = 0;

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

    const float wantedHeading = followed->eulerAngles().y + X;
    const float wantedHeight = targetPosition.y + height;
    // lerpAngle takes the shorter arc, so a target turning from 350 to 10
    // degrees swings the camera 20 degrees, not 340 back round.
    const float heading =
        engine::lerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * frameSeconds);
    const float cameraHeight =
        engine::lerp(camera.position().y, wantedHeight, heightDamping * frameSeconds);

    const engine::Quat turn = engine::Quat::angleAxis(heading, engine::Vec3::up());
    engine::Vec3 position = targetPosition - (turn * engine::Vec3::forward()) * distance;
    position.y = cameraHeight;
    camera.setPosition(position);
    // With the camera on the target itself (distance and height 0) there is no
    // direction to look along; lookAt then keeps the camera's rotation.
    camera.lookAt(targetPosition);
}

void SmoothFollow::describe(engine::TypeBuilder<SmoothFollow>& b) {
    using Self = SmoothFollow;
    b.field("target", &Self::target)
        .field("distance", &Self::distance)
        .field("height", &Self::height)
        .field("heightDamping", &Self::heightDamping)
        .field("rotationDamping", &Self::rotationDamping)
        .field("X", &Self::X)
        .field("playercam", &Self::playercam)
        .field("playercam1", &Self::playercam1)
        .field("truck_camrotation", &Self::truck_camrotation)
        .field("Y", &Self::Y)
        .field("cameraSwitchView", &Self::cameraSwitchView)
        .field("CivilianHelper", &Self::CivilianHelper)
        .staticField("instance", &Self::instance)
        .staticField("cameraSwitch", &Self::cameraSwitch)
        .op("CameraSwitch", &Self::CameraSwitch)
        .op("player_cams", &Self::player_cams)
        .op("player_cams1", &Self::player_cams1)
        .op("Truck_Cam_rotation", &Self::Truck_Cam_rotation);
}
