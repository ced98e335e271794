// Counts heap allocations of the whole benchmark process (the global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report how many allocations one iteration made.
#pragma once

#include <atomic>
#include <cstdint>

namespace kor::bench {

std::uint64_t AllocationCount();

}  // namespace kor::bench
