// The synthesiser and the shipped recipes: sane levels, silent ends, rhythms, loops, determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"

using namespace engine;

namespace {

// Renders the shipped recipes and small hand-built layers, then measures the samples (peaks, steps
// between neighbours, zero crossings) instead of comparing them with stored audio. The shipped
// clips go through ClipLibrary, or through parseSoundRecipes and renderRecipe; most Synthesizer
// tests wrap one SoundLayer with oneLayer, render it at 44100 and measure windows of it. This list
// has to keep step with the recipe file: its size is compared with the number of parsed recipes,
// so adding a recipe means adding its name here.
const char* const kShippedClips[] = {
    "click",      "rocket",     "explosion",      "hit",          "footsteps",   "engine",  "rotor",
    "rotor_fast", "propeller",  "propeller_fast", "wind",         "wind_strong", "landing", "crash",
    "transform",  "machinegun", "spreadgun",      "reload_start", "reload_end",  "music"};

std::string shippedFile() {
    return std::string(ROBOCITY_CONTENT_DIR) + "/sounds.json";
}

// A file that cannot be opened gives an empty text, which the caller's checks on errors and recipe
// count then turn into a failure.
std::string readShipped() {
    std::ifstream in(shippedFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The recipe's peak stays at its default, so the level thresholds in the tests below depend on
// that default.
SoundRecipe oneLayer(SoundLayer layer, float duration, bool loop = false) {
    SoundRecipe r;
    r.name = "test";
    r.duration = duration;
    r.loop = loop;
    r.layers.push_back(std::move(layer));
    return r;
}

// Takes the peak absolute sample from fromSeconds up to, but not including, toSeconds. The end is
// clamped to the buffer; a window that starts past the end reads nothing and gives 0, which a
// silence check would accept.
float loudest(const std::vector<float>& pcm, float fromSeconds, float toSeconds, int rate) {
    const auto a = static_cast<size_t>(fromSeconds * static_cast<float>(rate));
    const auto b = std::min(pcm.size(), static_cast<size_t>(toSeconds * static_cast<float>(rate)));
    float peak = 0;
    for (size_t i = a; i < b; ++i)
        peak = std::max(peak, std::fabs(pcm[i]));
    return peak;
}

} // namespace

TEST(ShippedSounds, EveryClipRendersCleanAtBothRates) {
    for (int rate : {ClipLibrary::kDefaultSampleRate, ClipLibrary::kSmallMemorySampleRate}) {
        ClipLibrary library;
        // The rate is set before the load, and the clips found afterwards must carry it.
        library.setSampleRate(rate);
        ASSERT_TRUE(library.loadFile(shippedFile()));
        for (const char* name : kShippedClips) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(rate));
            const AudioClip* clip = library.find(name);
            ASSERT_NE(clip, nullptr);
            ASSERT_FALSE(clip->samples.empty());
            EXPECT_EQ(clip->sampleRate, rate);
            EXPECT_GT(clip->lengthSeconds(), 0.03f);
            EXPECT_LT(clip->lengthSeconds(), 10.0f);
            // Kept as an int, with samples widened before abs, because -32768 has no positive
            // counterpart in 16 bits.
            int peak = 0;
            for (int16_t s : clip->samples)
                peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Headroom: no clip reaches full scale, and none is so quiet it is lost.
            EXPECT_LT(peak, 32767 * 0.9);
            EXPECT_GT(peak, 32767 * 0.2);
            // A clip that starts or ends away from zero clicks.
            EXPECT_LT(std::abs(clip->samples.front()), 328);
            // 328 is about a hundredth of full scale.
            EXPECT_LT(std::abs(clip->samples.back()), 328);
        }
    }
}

TEST(ShippedSounds, FloatRenderHasNoNaNAndMeetsItsPeak) {
    const RecipeParseResult parsed = parseSoundRecipes(readShipped(), "sounds.json");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.recipes.size(), std::size(kShippedClips));
    for (const SoundRecipe& recipe : parsed.recipes) {
        SCOPED_TRACE(recipe.name);
        const std::vector<float> pcm = renderRecipe(recipe, 44100);
        // Needs its own check: std::max(peak, NaN) keeps peak, so loudest would pass over a NaN
        // unnoticed.
        EXPECT_TRUE(
            std::none_of(pcm.begin(), pcm.end(), [](float v) { return !std::isfinite(v); }));
        EXPECT_NEAR(loudest(pcm, 0, recipe.duration, 44100), recipe.peak, 1e-4);
        // Rounded, not cut, since a float product a hair under a whole number would otherwise lose
        // a sample.
        EXPECT_EQ(pcm.size(), static_cast<size_t>(std::lround(recipe.duration * 44100)));
    }
}

TEST(Synthesizer, TheSameRecipeGivesTheSameSamples) {
    // Two libraries each load the file, so the comparison is not between one stored clip and
    // itself.
    ClipLibrary a, b;
    ASSERT_TRUE(a.loadFile(shippedFile()));
    ASSERT_TRUE(b.loadFile(shippedFile()));
    for (const char* name : kShippedClips) {
        EXPECT_EQ(a.find(name)->samples, b.find(name)->samples) << name;
        // Noise and spread are seeded per recipe, not from a shared generator.
        EXPECT_EQ(a.find(name)->samples, a.find(name)->samples) << name;
    }
}

TEST(Synthesizer, EnvelopesNeverJumpEvenWithZeroAttackAndRelease) {
    // A triangle starts at its crest, so a hit that began at full level would jump.
    SoundLayer tone;
    tone.wave = Waveform::Triangle;
    tone.frequency = 200;
    tone.attack = 0;
    tone.decay = 0;
    tone.sustain = 1;
    tone.hold = 0.0512f;
    tone.release = 0;
    tone.start = 0.02f;
    const std::vector<float> pcm = renderRecipe(oneLayer(tone, 0.1f), 44100);
    // The triangle covers its height of 2 twice a cycle: 4 * 200 / 44100 = 0.018 a sample at full
    // scale, about 0.009 at a level of 0.5.
    float biggestStep = 0;
    for (size_t i = 1; i < pcm.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(pcm[i] - pcm[i - 1]));
    // The wave's own slope is under 0.01 a sample at this level; a jump would be 0.5.
    EXPECT_LT(biggestStep, 0.05f);
    EXPECT_LT(loudest(pcm, 0, 0.02f, 44100), 1e-6f);
    // The tone starts at 0.02 and holds for 0.0512, so it stops near 0.071; the remaining 4 ms
    // leave room for a short fade even with a release of 0.
    EXPECT_LT(loudest(pcm, 0.075f, 0.1f, 44100), 1e-6f);
}

TEST(Synthesizer, ARhythmStrikesOnItsHitsAndRestsOnItsDots) {
    SoundLayer tick;
    tick.wave = Waveform::Noise;
    tick.attack = 0.001f;
    tick.decay = 0.02f;
    tick.release = 0.005f;
    // Four steps of 0.1 make a pattern of 0.4 seconds, which the 0.8 second recipe plays twice.
    // Each hit is short enough to die away within its own step, so the rests can be silent.
    tick.step = 0.1f;
    tick.rhythm = "x..x";
    const std::vector<float> pcm = renderRecipe(oneLayer(tick, 0.8f), 44100);
    // Hits at 0.0, 0.3, 0.4 and 0.7 seconds; rests at 0.1, 0.2, 0.5, 0.6.
    for (float t : {0.0f, 0.3f, 0.4f, 0.7f})
        EXPECT_GT(loudest(pcm, t, t + 0.03f, 44100), 0.1f) << t;
    // The window stops at 0.09, short of the next step, so rounding cannot let in the first
    // samples of a hit.
    for (float t : {0.1f, 0.2f, 0.5f, 0.6f})
        EXPECT_LT(loudest(pcm, t, t + 0.09f, 44100), 1e-6f) << t;
}

TEST(Synthesizer, NotesAndSweepsSetThePitch) {
    // Counts upward zero crossings to read the pitch of a plain sine.
    auto pitchOf = [](const std::vector<float>& pcm, float from, float to) {
        int crossings = 0;
        const auto a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
        for (size_t i = a + 1; i < b; ++i)
            crossings += pcm[i - 1] <= 0 && pcm[i] > 0;
        // A count over 0.4 seconds resolves 2.5 Hz, so the tolerance of 6 below forgives two
        // miscounted crossings; over 0.1 seconds it resolves 10 Hz.
        return static_cast<float>(crossings) / (to - from);
    };
    SoundLayer tone;
    tone.frequency = 220;
    tone.sustain = 1;
    tone.hold = 0.45f;
    tone.step = 0.5f;
    // Notes are semitones above the layer's frequency: 12 doubles 220 to 440. With a step of 0.5
    // the second note begins halfway through.
    tone.notes = {0, 12};
    const std::vector<float> notes = renderRecipe(oneLayer(tone, 1.0f), 44100);
    EXPECT_NEAR(pitchOf(notes, 0.05f, 0.45f), 220, 6);
    EXPECT_NEAR(pitchOf(notes, 0.55f, 0.95f), 440, 6);

    // The layer is reused, so the notes and step have to be cleared or the second note would
    // disturb the sweep.
    tone.notes.clear();
    tone.step = 0;
    tone.hold = 1;
    tone.sweepTo = 880;
    const std::vector<float> sweep = renderRecipe(oneLayer(tone, 1.0f), 44100);
    EXPECT_LT(pitchOf(sweep, 0.0f, 0.1f), 260);
    EXPECT_GT(pitchOf(sweep, 0.9f, 1.0f), 800);
}

TEST(Synthesizer, ALoopWrapsItsTailToTheStartAndAOneShotCutsIt) {
    SoundLayer late;
    late.wave = Waveform::Sine;
    late.frequency = 300;
    late.decay = 0.1f;
    late.release = 0.05f;
    // Struck 0.05 seconds before the end, the tone is still decaying when the recipe runs out. The
    // loop must carry that remainder to its start; the one-shot must drop it and still end near 0.
    late.start = 0.45f;
    const std::vector<float> looped = renderRecipe(oneLayer(late, 0.5f, true), 44100);
    const std::vector<float> cut = renderRecipe(oneLayer(late, 0.5f, false), 44100);
    EXPECT_GT(loudest(looped, 0, 0.05f, 44100), 0.01f);
    EXPECT_LT(loudest(cut, 0, 0.44f, 44100), 1e-6f);
    EXPECT_LT(std::fabs(cut.back()), 1e-3f);
}

TEST(Synthesizer, TheLowPassDarkensNoise) {
    // Energy in the sample-to-sample differences is the high end of the spectrum.
    auto roughness = [](const std::vector<float>& pcm) {
        double sum = 0, diff = 0;
        for (size_t i = 1; i < pcm.size(); ++i) {
            sum += pcm[i] * pcm[i];
            diff += (pcm[i] - pcm[i - 1]) * (pcm[i] - pcm[i - 1]);
        }
        // Dividing by the total energy takes the level out, so a render scaled to another peak
        // reads the same. A steady signal gives about 0, one that flips its sign at each sample
        // about 4.
        return diff / sum;
    };
    SoundLayer noise;
    noise.wave = Waveform::Noise;
    noise.sustain = 1;
    noise.hold = 0.5f;
    const double bright = roughness(renderRecipe(oneLayer(noise, 0.5f), 44100));
    // Only the filter differs between the two renders.
    noise.lowpass = 500;
    const double dark = roughness(renderRecipe(oneLayer(noise, 0.5f), 44100));
    EXPECT_LT(dark, bright / 20);
}
