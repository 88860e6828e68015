// The shared random generator.
#include "engine/core/SharedRandom.h"

namespace engine {

Random& sharedRandom() {
    static Random generator(1);
    return generator;
}

} // namespace engine
