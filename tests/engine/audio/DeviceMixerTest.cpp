// The SDL2_mixer mixer on SDL's silent "dummy" device: the same voice rules as the recording mixer,
// and loops played at a pitch.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeviceMixer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"

using namespace engine;

namespace {

// Plays synthesized tones on a DeviceMixer opened on SDL's dummy driver and checks which voices
// count as playing. The helper renders a recipe with a single held layer and gives each clip a
// serial of its own. Tests start voices, change their mix, pause or loop state, and call advance()
// before asking about a voice they have stopped. A start that gets no voice returns id 0.
AudioClip toneClip(float seconds, int rate, bool loop) {
    SoundRecipe r;
    r.name = "tone";
    r.duration = seconds;
    r.loop = loop;
    SoundLayer l;
    l.sustain = 1;
    l.hold = seconds;
    r.layers.push_back(l);
    AudioClip clip = renderClip(r, rate);
    static uint64_t serial = 1000;
    clip.serial = ++serial;
    return clip;
}

class DeviceMixerTest : public ::testing::Test {
  protected:
    // The driver name has to be in the environment before open() starts SDL audio. If open() gives
    // no mixer, the skip keeps the test body from running, so tests use the pointer unchecked.
    void SetUp() override {
        // The dummy driver consumes samples without a sound card, so the SDL path runs anywhere.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = DeviceMixer::open({44100, 4, 512});
        if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    std::unique_ptr<DeviceMixer> mixer;
};

} // namespace

TEST_F(DeviceMixerTest, VoicesStartStopAndReadAsEndedAfterwards) {
    // Five seconds is far longer than the test takes, so a voice that reads as ended was stopped
    // and did not run out.
    const AudioClip longClip = toneClip(5, 44100, false);
    const AudioClip halfRate = toneClip(5, 22050, true); // converted to the device's rate
    const VoiceId a = mixer->start(longClip, false, {0.5f, -1});
    const VoiceId b = mixer->start(halfRate, true, {1, 0.3f});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->isPlaying(a));
    EXPECT_TRUE(mixer->isPlaying(b));
    mixer->setMix(a, {0.1f, 1});
    mixer->setPaused(a, true);
    EXPECT_TRUE(mixer->isPlaying(a));
    mixer->setPaused(a, false);
    mixer->setLoop(b, false);
    mixer->setLoop(b, true);
    mixer->stop(a);
    mixer->advance(1.0f / 60);
    EXPECT_FALSE(mixer->isPlaying(a));
    EXPECT_TRUE(mixer->isPlaying(b));
    EXPECT_FALSE(mixer->isPlaying(0));
}

TEST_F(DeviceMixerTest, ABusyDeviceRefusesAVoiceInsteadOfCuttingOne) {
    const AudioClip clip = toneClip(5, 44100, false);
    // Four matches the second number given to open() in SetUp: these voices fill the mixer, so the
    // fifth start must return 0 and leave them all playing.
    VoiceId voices[4];
    for (VoiceId& v : voices) {
        v = mixer->start(clip, false, {});
        ASSERT_NE(v, 0u);
    }
    EXPECT_EQ(mixer->start(clip, false, {}), 0u);
    for (VoiceId v : voices)
        EXPECT_TRUE(mixer->isPlaying(v));
}

TEST_F(DeviceMixerTest, AnEmptyClipIsNotAVoice) {
    AudioClip empty;
    empty.serial = 1;
    EXPECT_EQ(mixer->start(empty, true, {}), 0u);
}

TEST_F(DeviceMixerTest, APitchedLoopPlaysOnThroughPitchChangesAndARestartedChannel) {
    const AudioClip loop = toneClip(0.05f, 44100, true);
    const VoiceId engine = mixer->start(loop, true, {1, 0, 2.5f});
    ASSERT_NE(engine, 0u);
    for (float pitch : {0.25f, 1.0f, 4.0f}) {
        mixer->setMix(engine, {0.8f, 0.2f, pitch});
        // The dummy device pulls buffers on its own thread: the effect runs meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        mixer->advance(1.0f / 60);
        EXPECT_TRUE(mixer->isPlaying(engine)) << "at pitch " << pitch;
    }
    mixer->setLoop(engine, false);
    mixer->setLoop(engine, true);
    // 80 ms outlasts a full pass of the 0.05 s clip, which at pitch 4 takes only 12.5 ms, so a
    // loop that had really ended would show as ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    mixer->advance(1.0f / 60);
    EXPECT_TRUE(mixer->isPlaying(engine)) << "a loop told to end and taken back plays on";
    mixer->stop(engine);
}
