// The scenario runner's limits, in one place: each is refused with its line, so no scenario can
// hang the runner or eat the machine's memory. The README's scenario section lists them.
#pragma once

#include <cstddef>

namespace app {

// A scenario file; the longest the game's own tests need is a few kilobytes.
constexpr size_t kMaxScenarioBytes = 16u << 20;
// One line of a scenario file.
constexpr size_t kMaxLineBytes = 64u << 10;
// frames N, and the frames a seconds or until line may take at the current dt.
constexpr long long kMaxFrames = 10'000'000;
// seconds S and until ... within S: a day of game time.
constexpr double kMaxSeconds = 86'400;
// dt: smaller frame times would round to nothing in the engine's float clocks.
constexpr double kMinFrameSeconds = 1.0 / 10'000;
// place X Y Z: each axis within this many metres of the origin, where a float still holds
// centimetres (the city and its sea reach 6 km).
constexpr double kMaxPlaceMetres = 100'000;
// A token repeated in a message is cut to this many characters.
constexpr size_t kMaxEchoChars = 80;

} // namespace app
