// Color: linear RGBA with components in 0..1, white and opaque by default.
#pragma once

#include "engine/math/Scalar.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
};

// Component-wise blend, t clamped to 0..1 (fades, flashes, health bars).
constexpr Color lerp(Color from, Color to, float t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t),
            lerp(from.a, to.a, t)};
}

} // namespace engine
