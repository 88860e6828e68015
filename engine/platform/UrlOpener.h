// Opening an address through SDL: on Android an intent (a market: link opens the store app), on
// desktop the system's browser.
#pragma once

#include <string>

namespace engine {

// Empty when the system took the address, else SDL's reason. The caller checks the address first.
std::string openUrlThroughSdl(const std::string& address);

} // namespace engine
