// The benchmark build's counting allocator: operator new in robocity_bench counts while asked to.
#pragma once

#include <cstdint>

namespace bench {

// Counts every allocation through operator new (all threads) from here until stopCounting, which
// returns the count. Outside such a span operator new is malloc plus one flag read, so the other
// workloads, and their references, pay nothing for it.
void startCounting();
uint64_t stopCounting();

} // namespace bench
