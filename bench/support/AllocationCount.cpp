/*
 * Replaces the global operator new and delete with forms over malloc and free that add one to a
 * shared counter per request. Frees leave the counter alone, so callers subtract two readings.
 */
#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
size_t gAllocations = 0;
}  // namespace

namespace bench {
size_t Allocations() { return gAllocations; }
}  // namespace bench

void* operator new(size_t n) {
    ++gAllocations;
    // malloc(0) may return null, which would throw here, so zero bytes become one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, std::align_val_t a) {
    ++gAllocations;
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128. Its blocks also
    // go back through free.
    if (void* p = std::aligned_alloc(size_t(a), (n + size_t(a) - 1) / size_t(a) * size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
