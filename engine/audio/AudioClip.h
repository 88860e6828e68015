// An audio clip: a named asset holding rendered mono 16-bit samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Scene files bind clips by name through Asset<AudioClip> fields.
struct AudioClip {
    static constexpr const char* assetKind = "AudioClip";

    std::string name;
    int sampleRate = 44100;       // samples per second
    std::vector<int16_t> samples; // mono
    bool isLoop = false;          // rendered to repeat seamlessly
    // Unique for the life of the process, so a mixer may cache per clip even when
    // a reloaded clip lands at a recycled address.
    uint64_t serial = 0;

    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

} // namespace engine
