// The heap allocations a benchmark program has made so far. A program that calls it gets the
// counting global operator new of AllocationCount.cpp (linked in with this function); one that
// does not keeps the library's own.
#pragma once

#include <cstddef>

namespace bench {

size_t Allocations();

}  // namespace bench
