// Counts every heap allocation of the benchmark program: this program replaces the global
// operator new and delete (see CountingAllocator.cpp), so the count covers the engine,
// the standard library and everything else that allocates through new.
#pragma once

#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
