// The device mixer's resampler: a loop read at a pitch, between its frames and round its end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/detail/Resampler.h"

using engine::detail::LoopCursor;
using engine::detail::resampleLoop;

namespace {

std::vector<int16_t> play(LoopCursor& loop, size_t frames) {
    std::vector<int16_t> out(frames * static_cast<size_t>(loop.channels));
    resampleLoop(loop, out.data(), frames);
    return out;
}

} // namespace

TEST(ResamplerTest, ReadsTheLoopAtItsPitchBetweenFramesAndRoundItsEnd) {
    // A stereo ramp of four frames: left 0, 100, 200, 300 and right the same, negated.
    const std::vector<int16_t> ramp = {0, 0, 100, -100, 200, -200, 300, -300};
    struct Case {
        float pitch;
        std::vector<int16_t> left; // the first channel of six output frames
    };
    const Case cases[] = {
        {1, {0, 100, 200, 300, 0, 100}},
        {0.5f, {0, 50, 100, 150, 200, 250}},
        {2, {0, 200, 0, 200, 0, 200}},
        // Between the last frame and the first, the loop's end joins its start.
        {1.5f, {0, 150, 300, 50, 200, 150}},
        {-3, {0, 100, 200, 300, 0, 100}}, // not a pitch: plays at its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        LoopCursor loop;
        loop.frames = ramp.data();
        loop.frameCount = 4;
        loop.channels = 2;
        loop.pitch = c.pitch;
        const std::vector<int16_t> out = play(loop, 6);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(out[i * 2], c.left[i]) << "frame " << i;
            EXPECT_EQ(out[i * 2 + 1], -c.left[i]) << "frame " << i;
        }
    }
}

TEST(ResamplerTest, APitchChangedBetweenBuffersGoesOnFromWhereTheLastStopped) {
    const std::vector<int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700};
    LoopCursor loop;
    loop.frames = ramp.data();
    loop.frameCount = ramp.size();
    loop.pitch = 1;
    EXPECT_EQ(play(loop, 3), (std::vector<int16_t>{0, 100, 200}));
    loop.pitch = 2;
    EXPECT_EQ(play(loop, 3), (std::vector<int16_t>{300, 500, 700}));
    EXPECT_EQ(play(loop, 1), (std::vector<int16_t>{100}));
}
