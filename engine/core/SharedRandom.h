// The game's shared random generator, seeded by the scenario runner for repeatable runs.
#pragma once

#include "engine/math/Random.h"

namespace engine {

Random& sharedRandom();

} // namespace engine
