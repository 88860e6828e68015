// The synthesiser: every hit of every layer rendered into one float buffer, then normalised.
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Envelopes never jump: an instant attack or release would be an audible click.
constexpr float kMinAttackSeconds = 0.001f;
constexpr float kMinReleaseSeconds = 0.002f;
// One-shots are cut at their duration; a short fade makes the cut silent.
constexpr float kEdgeFadeSeconds = 0.003f;

// xorshift32: the same noise on every platform, unlike std's distributions.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float next() { // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state;
};

uint32_t hashName(std::string_view name, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Removes most of the aliasing of the square and saw edges at little cost.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float oscillate(Waveform wave, float phase, float dt, Noise& noise) {
    switch (wave) {
    case Waveform::Sine:
        return std::sin(2.0f * kPi * phase);
    case Waveform::Square: {
        float v = phase < 0.5f ? 1.0f : -1.0f;
        v += polyBlep(phase, dt);
        float shifted = phase + 0.5f;
        if (shifted >= 1.0f) shifted -= 1.0f;
        return v - polyBlep(shifted, dt);
    }
    case Waveform::Saw:
        return 2.0f * phase - 1.0f - polyBlep(phase, dt);
    case Waveform::Triangle:
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Waveform::Noise:
        return noise.next();
    }
    return 0.0f;
}

// Level of a hit `t` seconds after it starts. Decay and release fall along a
// square curve: quick at first and gentle at the end, as struck things do.
struct Envelope {
    float attack, decay, sustain, hold, release;
    float heldLevel; // the level when the hold ends and the release begins

    explicit Envelope(const SoundLayer& layer)
        : attack(std::max(layer.attack, kMinAttackSeconds)), decay(layer.decay),
          sustain(layer.sustain), hold(layer.hold >= 0 ? layer.hold : attack + layer.decay),
          release(std::max(layer.release, kMinReleaseSeconds)), heldLevel(0) {
        heldLevel = beforeRelease(hold);
    }
    float beforeRelease(float t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) {
            const float left = 1.0f - (t - attack) / decay;
            return sustain + (1.0f - sustain) * left * left;
        }
        return sustain;
    }
    float at(float t) const {
        if (t < hold) return beforeRelease(t);
        const float left = 1.0f - std::min((t - hold) / release, 1.0f);
        return heldLevel * left * left;
    }
    float length() const { return hold + release; }
};

// A state-variable low-pass (the trapezoidal form), stable at every cutoff even
// while it sweeps, which the simpler forms are not.
class LowPass {
  public:
    void setCutoff(float hz, float sampleRate) {
        const float g = std::tan(kPi * std::min(hz, 0.45f * sampleRate) / sampleRate);
        constexpr float k = 1.41421356f; // Q of 0.707: no resonant peak
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float process(float v0) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return v2;
    }

  private:
    float a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

float glide(float from, float to, float x) {
    if (to <= 0 || to == from) return from;
    return from * std::pow(to / from, clamp01(x));
}

struct Hit {
    float startSeconds;
    float pitchRatio;
    float level;
};

std::vector<Hit> hitsOf(const SoundLayer& layer, float duration, Noise& spread) {
    std::vector<Hit> hits;
    auto add = [&](float t, size_t index) {
        float ratio = 1.0f;
        if (!layer.notes.empty())
            ratio = std::exp2(static_cast<float>(layer.notes[index % layer.notes.size()]) / 12.0f);
        ratio *= 1.0f + layer.vary * 0.5f * spread.next();
        const float level = 1.0f - layer.vary * std::fabs(spread.next());
        hits.push_back({t, ratio, level});
    };
    if (layer.step <= 0) {
        add(layer.start, 0);
        return hits;
    }
    const std::string_view rhythm =
        layer.rhythm.empty() ? std::string_view("x") : std::string_view(layer.rhythm);
    // Counting steps rather than adding `step` up keeps long loops on the beat.
    for (size_t k = 0;; ++k) {
        const float t = layer.start + static_cast<float>(k) * layer.step;
        if (t >= duration) break;
        if (rhythm[k % rhythm.size()] == 'x') add(t, hits.size());
    }
    return hits;
}

void renderLayer(const SoundLayer& layer, const SoundRecipe& recipe, size_t layerIndex,
                 float sampleRate, std::vector<float>& out, size_t clipSamples) {
    Noise noise(hashName(recipe.name, static_cast<uint32_t>(layerIndex) * 2 + 1));
    Noise spread(hashName(recipe.name, static_cast<uint32_t>(layerIndex) * 2 + 2));
    const Envelope env(layer);
    const float sweepSeconds = env.hold > 0 ? env.hold : env.length();
    for (const Hit& hit : hitsOf(layer, recipe.duration, spread)) {
        const auto first = static_cast<size_t>(std::lround(hit.startSeconds * sampleRate));
        const auto count = static_cast<size_t>(std::ceil(env.length() * sampleRate));
        LowPass filter;
        float phase = 0;
        for (size_t i = 0; i < count; ++i) {
            size_t at = first + i;
            if (at >= clipSamples) {
                if (!recipe.loop) break;
                at %= clipSamples;
            }
            const float t = static_cast<float>(i) / sampleRate;
            const float hz =
                glide(layer.frequency, layer.sweepTo, t / sweepSeconds) * hit.pitchRatio;
            const float dt = std::min(hz / sampleRate, 0.5f);
            float v = oscillate(layer.wave, phase, dt, noise);
            phase += dt;
            if (phase >= 1.0f) phase -= 1.0f;
            if (layer.lowpass > 0) {
                // The cutoff sweeps over the whole hit, tail included: a blast darkens as it fades.
                if (i % 16 == 0)
                    filter.setCutoff(glide(layer.lowpass, layer.lowpassTo, t / env.length()),
                                     sampleRate);
                v = filter.process(v);
            }
            out[at] += v * env.at(t) * layer.gain * hit.level;
        }
    }
}

} // namespace

std::vector<float> renderRecipe(const SoundRecipe& recipe, int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    const auto clipSamples =
        std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.duration * rate)));
    std::vector<float> out(clipSamples, 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        renderLayer(recipe.layers[i], recipe, i, rate, out, clipSamples);

    if (!recipe.loop) {
        // A loop's ends meet each other; only a one-shot's ends meet silence.
        const size_t fade = std::min(clipSamples / 2, static_cast<size_t>(kEdgeFadeSeconds * rate));
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            out[i] *= g;
            out[clipSamples - 1 - i] *= g;
        }
    }
    float highest = 0;
    for (float v : out)
        highest = std::max(highest, std::fabs(v));
    if (highest > 0) {
        const float scale = recipe.peak / highest;
        for (float& v : out)
            v *= scale;
    }
    return out;
}

AudioClip renderClip(const SoundRecipe& recipe, int sampleRate) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = sampleRate;
    clip.isLoop = recipe.loop;
    const std::vector<float> pcm = renderRecipe(recipe, sampleRate);
    clip.samples.resize(pcm.size());
    std::transform(pcm.begin(), pcm.end(), clip.samples.begin(), [](float v) {
        return static_cast<int16_t>(std::lround(clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    return clip;
}

} // namespace engine
