// The benchmark build's counting allocator: every operator new in robocity_bench adds one to a
// count.
#pragma once

#include <cstdint>

namespace bench {

// Allocations made through operator new since the program started (all threads).
uint64_t allocationCount();

} // namespace bench
