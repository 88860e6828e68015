// Resampler: reading a loop at a rate between its frames.
#include "engine/audio/detail/Resampler.h"

#include <cmath>

namespace engine::detail {

// Blends each output frame from the two clip frames around a fractional position. Pitch is read
// once per call, so a change is heard from the next call on, and the position is stored back at
// the end so that calls join without a seam.
void resampleLoop(LoopCursor& loop, int16_t* out, size_t outFrames) {
    if (loop.frameCount == 0 || !loop.frames || loop.channels <= 0) return;
    const float wanted = loop.pitch.load(std::memory_order_relaxed);
    const double step = std::isfinite(wanted) && wanted > 0 ? wanted : 1.0;
    const auto length = static_cast<double>(loop.frameCount);
    const auto channels = static_cast<size_t>(loop.channels);
    double at = std::fmod(loop.cursor, length);
    if (at < 0) at += length;
    for (size_t i = 0; i < outFrames; ++i) {
        const auto first = static_cast<size_t>(at);
        // The last frame blends into frame 0: of 4 frames, position 3.5 takes half of each.
        const size_t second = first + 1 < loop.frameCount ? first + 1 : 0;
        const double share = at - static_cast<double>(first);
        for (size_t c = 0; c < channels; ++c) {
            const double a = loop.frames[first * channels + c];
            const double b = loop.frames[second * channels + c];
            out[i * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * share));
        }
        at += step;
        // A step can pass the whole loop: length 4, 3 + 6 = 9 becomes 1.
        if (at >= length) at = std::fmod(at, length);
    }
    loop.cursor = at;
}

} // namespace engine::detail
