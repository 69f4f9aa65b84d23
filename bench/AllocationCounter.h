#pragma once
// Counts heap allocations made by this program, so benchmarks can report allocations per iteration.
#include <atomic>
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

}  // namespace bench
