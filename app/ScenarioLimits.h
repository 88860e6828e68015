// The scenario runner's limits, in one place: each is refused with its line, so no scenario can
// hang the runner or eat the machine's memory. The README's scenario section lists them.
#pragma once

#include <cstddef>

namespace app {

// A scenario file; the longest the game's own tests need is a few kilobytes.
constexpr size_t kMaxScenarioBytes = 16u << 20;

} // namespace app
