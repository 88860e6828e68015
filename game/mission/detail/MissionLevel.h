// MissionLevel: what one of the twenty missions asks of the mission scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mission_detail {

struct MissionLevel {
    int32_t goal = 0;           // enemies to destroy
    std::string_view briefing;  // UTF-8, trailing blanks included
    bool isSecondWorld = false; // level group from Mode2 instead of Mode1
    int levelGroup = 0;         // entry of Mode1 or Mode2
    int targetGroup = 0;        // entry of targets
    int spawnPoint = 0;         // entry of Playerpos

    // Empty outside 0-19: such an index sets nothing up.
    static std::optional<MissionLevel> forIndex(int32_t levelIndex);
};

} // namespace mission_detail
