// FlyStep: the per-frame move shared by the five fly drivers.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace mission_detail {

// Fixed steps per frame in the object's own space, not scaled by frame time, so
// flight speed follows the frame rate. A frame of no scaled time (the game paused
// or a dialog up) moves nothing: a frozen game must not let the aircraft drift on.
inline void flyStep(engine::SceneObject& form, const engine::Time& time, bool isForward, bool isUp,
                    float forwardStep, float upStep) {
    if (time.deltaTime <= 0) return;
    if (isForward) form.translate({0, 0, forwardStep});
    if (isUp) form.translate({0, upStep, 0});
}

} // namespace mission_detail
