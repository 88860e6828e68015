// FormTable: the facts of each form that the changes, take-off, landing and the fly drivers read.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/math/Vec3.h"

namespace mission_detail {

// The car group shares one slot: "car", "truck" and "leopard" all end in entry 1.
constexpr size_t kRobotSlot = 0;
constexpr size_t kCarSlot = 1;
constexpr size_t kBikeSlot = 2;
constexpr size_t kHelicopterSlot = 3;
constexpr size_t kPlaneSlot = 4;
constexpr size_t kFormCount = 5;

// What the follow camera is told: world units behind the target and above it.
struct CameraView {
    float distance = 0;
    float height = 0;
};

// One row per slot of the players array. A form either has a driving panel (and the car
// controller on its object) or is driven by the player's stick.
struct FormFacts {
    // The new form appears this far from where the old one stood (aircraft high up).
    engine::Vec3 appearOffset;
    // An aircraft, appearing high up: it hovers until the player's first input.
    bool isHeldAloft = false;
    // The camera on the settled form after a change from a vehicle, and after landing.
    CameraView camera;
    // The camera when the robot's own change ends in this form.
    CameraView cameraAfterRobot;
    // The camera at take-off; none leaves it where it was.
    std::optional<CameraView> takeOffCamera;
    // The camera follows the robot's camera target (playercams entry 0), not the form.
    bool isCameraOnRobotTarget = false;
    // The playercanvas entry of a form the car controller drives; none for a stick's form.
    std::optional<size_t> panel;
    // The car controller is switched off at take-off and on again at landing.
    bool isControllerOffInFlight = false;
    // The stick's vertical speed after a change from a vehicle; 0 leaves it as it is.
    float stickSpeed = 0;
    // The fly driver's static flags and its steps in the form's own space, per step.
    bool* forwardFlag = nullptr;
    bool* upFlag = nullptr;
    float forwardStep = 0;
    float upStep = 0;
};

// slot < kFormCount.
const FormFacts& formFacts(size_t slot);

inline bool isCarGroup(std::string_view name) {
    return name == "car" || name == "truck" || name == "leopard";
}

// Empty for a name that is none of the seven forms.
inline std::optional<size_t> formSlot(std::string_view name) {
    if (name == "robot") return kRobotSlot;
    if (isCarGroup(name)) return kCarSlot;
    if (name == "bike") return kBikeSlot;
    if (name == "helicopter") return kHelicopterSlot;
    if (name == "plane") return kPlaneSlot;
    return std::nullopt;
}

} // namespace mission_detail
