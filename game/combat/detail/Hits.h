// Hits: what both damage receivers do with a hit before their own death rule.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"

namespace combat_detail {

// Once the hit points are below 0 a hit is ignored. Otherwise one of the hit sounds plays at
// the object (to its end, even if the object goes) and the damage comes off. True when an
// accepted hit leaves the hit points at 0 or less.
inline bool takeHit(int32_t& hp, int32_t damage,
                    const std::vector<engine::Asset<engine::AudioClip>>& sounds,
                    const engine::SceneObject& self) {
    if (hp < 0) return false;
    if (!sounds.empty()) {
        const int pick = engine::sharedRandom().range(0, static_cast<int>(sounds.size()));
        engine::AudioSource::playAt(sounds[static_cast<size_t>(pick)], self.position());
    }
    hp -= damage;
    return hp <= 0;
}

} // namespace combat_detail
