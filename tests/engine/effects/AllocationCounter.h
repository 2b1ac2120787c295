// Counts heap allocations made through operator new while a counter is alive. The global
// replacements are weak, so a test binary that already replaces operator new keeps its own;
// AllocationCounter::Works() then says this counter sees nothing, and tests relying on it fail
// loudly instead of passing blind.
#pragma once

#include <cstddef>

namespace kbtest {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    size_t count() const;
    static bool Works();
};

}  // namespace kbtest
