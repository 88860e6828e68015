// RandomSound: one clip of a list, picked with the shared random generator, played at a point.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SharedRandom.h"

namespace mission_detail {

// Nothing for an empty list.
inline void playRandomAt(const std::vector<engine::Asset<engine::AudioClip>>& sounds,
                         engine::Vec3 at) {
    if (sounds.empty()) return;
    const int pick = engine::sharedRandom().range(0, static_cast<int>(sounds.size()));
    engine::AudioSource::playAt(sounds[static_cast<size_t>(pick)], at);
}

} // namespace mission_detail
