#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> gCounting{0};
std::atomic<size_t> gAllocations{0};

void* Allocate(size_t n) {
    if (gCounting.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

__attribute__((weak)) void* operator new(size_t n) { return Allocate(n); }
__attribute__((weak)) void* operator new[](size_t n) { return Allocate(n); }
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace kbtest {

AllocationCounter::AllocationCounter() {
    gAllocations = 0;
    ++gCounting;
}
AllocationCounter::~AllocationCounter() { --gCounting; }
size_t AllocationCounter::count() const { return gAllocations.load(); }

bool AllocationCounter::Works() {
    AllocationCounter c;
    int* probe = new int(1);
    size_t seen = c.count();
    delete probe;
    return seen > 0;
}

}  // namespace kbtest
