// FlyStep: the per-frame move shared by the five fly drivers.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/mission/detail/FormTable.h"

namespace mission_detail {

// Fixed steps per frame in the object's own space, not scaled by frame time, so
// flight speed follows the frame rate. A frame of no scaled time (the game paused
// or a dialog up) moves nothing: a frozen game must not let the aircraft drift on.
inline void flyStep(engine::SceneObject& form, const engine::Time& time, size_t slot) {
    if (time.deltaTime <= 0) return;
    const FormFacts& facts = formFacts(slot);
    if (*facts.forwardFlag) form.translate({0, 0, facts.forwardStep});
    if (*facts.upFlag) form.translate({0, facts.upStep, 0});
}

} // namespace mission_detail
