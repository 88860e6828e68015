// Random: a small seedable generator that yields the same sequence on every machine.
#pragma once

#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// A PCG32 generator. The standard library's distributions are avoided on purpose: their output
// differs between standard libraries, and replays and tests need the same draws everywhere.
class Random {
  public:
    explicit Random(uint64_t seed = 1);

    // Restarts the sequence; the same seed always gives the same draws.
    void seed(uint64_t seed);

    // Uniform 32-bit draw; every other draw is built on it.
    uint32_t next();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max], both ends included.
    float range(float min, float max);
    // Uniform whole number in [min, max), max excluded; min when max <= min.
    int range(int min, int max);
    // Uniform point inside (or on) the unit sphere.
    Vec3 insideUnitSphere();
    // Uniformly distributed rotation.
    Quat rotation();

  private:
    uint64_t state = 0;
};

} // namespace engine
