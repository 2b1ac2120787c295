/*
 * Replaces the global operator new and delete with versions built on malloc and free that tally
 * allocations while a counter is alive. Constructing an AllocationCounter zeroes the tally and
 * opens the gate, its destructor closes the gate again, and count() reads the tally in between.
 * Both variables are shared by the whole process, so allocations from other threads count too.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// The number of live counters, not a flag, so one that ends inside another's lifetime doesn't
// switch counting off.
std::atomic<int> gCounting{0};
std::atomic<size_t> gAllocations{0};

// Does the counting and the allocation for every form of new, and returns null on failure. An
// alignment of 0 means the default one.
void* TryAllocate(size_t n, size_t alignment = 0) {
    if (gCounting.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, while operator new must give a
    // real pointer even for size 0.
    if (n == 0) n = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(n);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 70
    // bytes at 32 become (70 + 31) / 32 * 32 = 96.
    return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
}
// Adds the exception that the plain forms of new owe their callers; the nothrow forms call
// TryAllocate directly.
void* Allocate(size_t n, size_t alignment = 0) {
    void* p = TryAllocate(n, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

// Every form is replaced, so whatever one allocates the matching one frees.
__attribute__((weak)) void* operator new(size_t n) { return Allocate(n); }
__attribute__((weak)) void* operator new[](size_t n) { return Allocate(n); }
__attribute__((weak)) void* operator new(size_t n, const std::nothrow_t&) noexcept { return TryAllocate(n); }
__attribute__((weak)) void* operator new[](size_t n, const std::nothrow_t&) noexcept { return TryAllocate(n); }
__attribute__((weak)) void* operator new(size_t n, std::align_val_t a) { return Allocate(n, size_t(a)); }
__attribute__((weak)) void* operator new[](size_t n, std::align_val_t a) { return Allocate(n, size_t(a)); }
__attribute__((weak)) void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TryAllocate(n, size_t(a));
}
__attribute__((weak)) void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TryAllocate(n, size_t(a));
}
// free accepts blocks from both malloc and aligned_alloc, and null, so the size and alignment
// passed to the other forms can be ignored.
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace kbtest {

// The tally is shared, so a new counter also sets back the count of any counter already running.
AllocationCounter::AllocationCounter() {
    gAllocations = 0;
    ++gCounting;
}
AllocationCounter::~AllocationCounter() { --gCounting; }
size_t AllocationCounter::count() const { return gAllocations.load(); }

bool AllocationCounter::Works() {
    AllocationCounter c;
    int* probe = new int(1);
    // Read while the gate is open; it stays 0 if another operator new served the probe.
    size_t seen = c.count();
    delete probe;
    return seen > 0;
}

}  // namespace kbtest
