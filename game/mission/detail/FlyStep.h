// FlyStep: the fixed steps shared by the five fly drivers.
#pragma once

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/mission/detail/FormTable.h"

namespace mission_detail {

// The fly drivers step 60 times a second of scaled time, however many frames that is, so a
// form flies as far at 30 or 120 frames a second as at 60 (one step a frame there).
constexpr double kFlyStepsPerSecond = 60;

// The steps due this frame. pendingSeconds is the driver's own scaled time not stepped yet; it
// starts from nothing each time the driver's flags come on, so every take-off steps alike. No
// scaled time (the game paused, a dialog up) is no step: a frozen game must not let the
// aircraft drift on.
inline int flyStepsDue(double& pendingSeconds, float deltaSeconds, bool isMoving) {
    if (!isMoving) {
        pendingSeconds = 0;
        return 0;
    }
    if (deltaSeconds <= 0) return 0;
    pendingSeconds += deltaSeconds;
    // The thousandth of a step keeps a frame of 1/60 s written with a few digits from stepping
    // once and then not at all.
    const double steps = std::floor(pendingSeconds * kFlyStepsPerSecond + 1e-3);
    pendingSeconds -= steps / kFlyStepsPerSecond;
    return static_cast<int>(steps);
}

// This frame's steps in the form's own space, by the slot's steps in the form table.
inline void flyStep(engine::SceneObject& form, double& pendingSeconds, const engine::Time& time,
                    size_t slot) {
    const FormFacts& facts = formFacts(slot);
    const bool isMoving = *facts.forwardFlag || *facts.upFlag;
    const int steps = flyStepsDue(pendingSeconds, time.deltaTime, isMoving);
    for (int step = 0; step < steps; ++step) {
        if (*facts.forwardFlag) form.translate({0, 0, facts.forwardStep});
        if (*facts.upFlag) form.translate({0, facts.upStep, 0});
    }
}

} // namespace mission_detail
