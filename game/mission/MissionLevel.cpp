// MissionLevel: the twenty rows of the level table and their briefings.
#include "game/mission/detail/MissionLevel.h"

#include <array>

namespace mission_detail {
namespace {

// The ellipses are U+2026 and the trailing blanks belong to the texts: the
// briefing label shows them byte for byte.
constexpr std::string_view B1 = "Shoot and destroy enemy cars before they cause more damage Use "
                                "our Robot Technology to destroy Enemy cars ";
constexpr std::string_view B2 =
    "Enemy plan failed due to our robot Operation Now they are launching droids with advanced "
    "Artificial Intelligence destroy them!!! ";
constexpr std::string_view B3 =
    "New weapon system launched by enemy country, advanced humanoid robots have destroyed our city "
    "defenses, you have to destroy them Right Now…… ";
constexpr std::string_view B4 =
    "Modern armored Tanks entered in our Beautiful city. Stop the tank assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance armored tanks.";
constexpr std::string_view B5 =
    "Latest Snake robot technology helped a lot to defend our city, do not relax here a new type "
    "of enemy weapon is coming in your way…… ";
constexpr std::string_view B6 = "Shoot and destroy enemy Dino Robots before they cause more damage "
                                "Use our Robot Technology to destroy Enemy Dino Robots ";
constexpr std::string_view B7 =
    "Enemy plan failed due to our robot Operation Now they are launching Horse Robots with "
    "advanced Artificial Intelligence destroy them!!! ";
constexpr std::string_view B8 =
    "New weapon system launched by enemy country, advanced Tiger robots have destroyed our city "
    "defenses, you have to destroy them Right Now…… ";
constexpr std::string_view B9 =
    "Modern armored Enemy Robots entered in our Beautiful city. Stop assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance Enemy Robots.";
constexpr std::string_view B10 =
    "New weapon system launched by enemy country, advanced Enemy robots have destroyed our city "
    "defenses, you have to destroy them Right Now…… ";
constexpr std::string_view B11 =
    "Modern armored Enemy Robots entered in our Beautiful city. Stop assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance armored Robots.";
constexpr std::string_view B12 =
    "Modern armored Robots entered in our Beautiful city. Stop Enemy Robots assault using heavy "
    "weapons.Use all three types of technologies to destroy the most advance armored Robots.";

constexpr bool kFirst = false;
constexpr bool kSecond = true;

// Literal rows rather than the pattern behind them: briefings follow no rule,
// and a row read against the design table is easier to check than a formula.
// Goals 6 repeat on levels 5 and 6 (and 15 and 16) on purpose.
// clang-format off
constexpr std::array<MissionLevel, 20> kLevels = {{
    // goal briefing world  group target spawn
    {2,  B1,  kFirst,  0, 0, 0},
    {3,  B2,  kFirst,  1, 1, 1},
    {4,  B3,  kFirst,  2, 2, 2},
    {5,  B4,  kFirst,  3, 3, 3},
    {6,  B5,  kFirst,  4, 4, 4},
    {6,  B5,  kFirst,  5, 0, 0},
    {7,  B2,  kFirst,  6, 1, 1},
    {8,  B3,  kFirst,  7, 2, 2},
    {9,  B4,  kFirst,  8, 3, 3},
    {10, B5,  kFirst,  9, 4, 4},
    {2,  B6,  kSecond, 0, 5, 0},
    {3,  B7,  kSecond, 1, 5, 1},
    {4,  B8,  kSecond, 2, 5, 2},
    {5,  B9,  kSecond, 3, 5, 3},
    {6,  B5,  kSecond, 4, 5, 4},
    {6,  B5,  kSecond, 5, 5, 0},
    {7,  B10, kSecond, 6, 5, 1},
    {8,  B11, kSecond, 7, 5, 2},
    {9,  B12, kSecond, 8, 5, 3},
    {10, B5,  kSecond, 9, 5, 4},
}};
// clang-format on

} // namespace

std::optional<MissionLevel> MissionLevel::forIndex(int32_t levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(kLevels.size())) return std::nullopt;
    return kLevels[static_cast<size_t>(levelIndex)];
}

} // namespace mission_detail
