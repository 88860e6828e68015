// Resampler: a looping clip read at a changing rate, for the device mixer's pitch.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine::detail {

// One voice's place in its clip. The game thread sets `pitch` at any time; the audio thread
// owns `cursor` while the voice plays.
struct LoopCursor {
    const int16_t* frames = nullptr; // interleaved, `channels` samples a frame; the clip's own
    size_t frameCount = 0;
    int channels = 1;
    double cursor = 0; // frames into the clip, with the fraction between two of them
    std::atomic<float> pitch{1};
};

// Writes `outFrames` frames of the loop read at `pitch` frames per output frame from `cursor`
// on, straight-line between neighbouring frames and round the loop's end, and moves the cursor
// on. A pitch that is not finite and positive plays at 1.
void resampleLoop(LoopCursor& loop, int16_t* out, size_t outFrames);

} // namespace engine::detail
