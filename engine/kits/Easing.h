// Easing curves for tweens: how far along (0..1) a move is at each fraction of its duration.
#pragma once

namespace engine {

// Scene files and registry fields store these as their integer value, in this order.
enum class Ease {
    InOut, // cubic: slow start, slow finish; never leaves 0..1
    Linear,
    Spring, // past the target by about a tenth, back, and settling on it
};

// t is clamped to 0..1 (NaN reads as 1, the end); every curve gives exactly 0 at 0
// and exactly 1 at 1. An unknown ease reads as InOut.
float applyEase(Ease ease, float t);

} // namespace engine
