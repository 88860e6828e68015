// Random: PCG32 (64-bit LCG state, xorshift-and-rotate output) and the draws built on it.
#include "engine/math/Random.h"

#include <cmath>

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
// One fixed odd stream for the whole game; only the seed varies.
constexpr uint64_t kIncrement = 1442695040888963407ull;

} // namespace

Random::Random(uint64_t seed) {
    this->seed(seed);
}

void Random::seed(uint64_t seed) {
    // Stepping around the seed spreads nearby seeds (1, 2, 3...) into unrelated states.
    state = 0;
    next();
    state += seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    auto mixed = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (mixed >> rotation) | (mixed << ((32u - rotation) & 31u));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(next() >> 8u) / 16777215.0f;
}

float Random::range(float min, float max) {
    float t = value();
    float r = min * (1.0f - t) + max * t;
    // The blend can round a hair past an end; the range promises both ends and nothing beyond.
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejecting the low remainder keeps every value equally likely, which a bare modulo does not.
    uint32_t threshold = (0u - span) % span;
    uint32_t draw = next();
    while (draw < threshold)
        draw = next();
    return static_cast<int>(static_cast<int64_t>(min) + draw % span);
}

Vec3 Random::insideUnitSphere() {
    // Rejection from the cube: uniform in volume, and only exact arithmetic, so every machine
    // agrees on the result.
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (lengthSquared(p) <= 1.0f) return p;
    }
}

Quat Random::rotation() {
    // A point uniform in the 4D ball, pushed to the sphere, is a uniform rotation; unlike the
    // trigonometric recipes it needs only sqrt, which rounds the same everywhere.
    for (;;) {
        float x = range(-1.0f, 1.0f), y = range(-1.0f, 1.0f);
        float z = range(-1.0f, 1.0f), w = range(-1.0f, 1.0f);
        float n = x * x + y * y + z * z + w * w;
        if (n > 1e-4f && n <= 1.0f) {
            float k = 1.0f / std::sqrt(n);
            return {x * k, y * k, z * k, w * k};
        }
    }
}

} // namespace engine
