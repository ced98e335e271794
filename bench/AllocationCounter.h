// Counts the heap allocations of the benchmark process (the global operator new is replaced in
// AllocationCounter.cpp, kept out of line so the compiler sees matching new/delete pairs).
#pragma once

#include <cstdint>

namespace engine::bench {

std::uint64_t AllocationCount();

}  // namespace engine::bench
