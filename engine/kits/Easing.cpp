// Easing curves for tweens.
#include "engine/kits/Easing.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::isnan(t) ? 1.0f : clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Spring: {
        // A damped oscillation about the target, scaled by (1 - t) so that it
        // ends on the target exactly instead of a fraction of a percent off:
        // the element must rest where it was sent, without a jump at the end.
        const float wobble = (1 - t) * std::exp(-6 * t) * std::cos(3 * kPi * t);
        return t >= 1 ? 1.0f : 1 - wobble;
    }
    case Ease::InOut:
        break;
    }
    if (t < 0.5f) return 4 * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

} // namespace engine
