/*
 * Serves the physics library's memory requests from nine lists of free blocks with doubling sizes,
 * all kept in one state shared by the process. Install hands Allocate and Free to the library;
 * Allocate writes the list's index in front of the payload, and Free reads it back to find the
 * list. Nothing here locks, so calls must come from one thread at a time.
 */
#include "engine/physics/bullet/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Blocks carry a 16-byte header holding their size class, so frees need no look-up.
constexpr size_t kHeader = 16;
constexpr size_t kAlignment = 16;
constexpr int kClassCount = 9;  // 32 .. 8192 bytes, payload plus header
constexpr size_t kSmallestClass = 32;
constexpr size_t kChunkBytes = 64 * 1024;
constexpr uint32_t kOversized = 0xFFFFFFFFu;

struct FreeBlock {
    FreeBlock* next;
};

struct State {
    FreeBlock* free[kClassCount] = {};
    uint64_t allocations = 0;
    uint64_t heapRefills = 0;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

size_t ClassSize(int c) { return kSmallestClass << c; }

// A payload of 100 bytes plus the header is 116, which takes class 2 (128). Above 8192 the answer
// is -1, an oversized block.
int ClassFor(size_t total) {
    for (int c = 0; c < kClassCount; ++c)
        if (total <= ClassSize(c)) return c;
    return -1;
}

// Sanitizer builds keep every block separate so use-after-free in the library stays visible.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

void Refill(int c) {
    State& s = S();
    ++s.heapRefills;
    size_t size = ClassSize(c);
    // Class 2 cuts a chunk into 512 blocks, class 8 into 8. Chunks stay with the lists for good.
    size_t count = kChunkBytes / size > 0 ? kChunkBytes / size : 1;
    auto* chunk = static_cast<unsigned char*>(std::aligned_alloc(kAlignment, count * size));
    for (size_t i = 0; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
        b->next = s.free[c];
        s.free[c] = b;
    }
}

void* Allocate(size_t size, int alignment) {
    State& s = S();
    ++s.allocations;
    (void)alignment;  // the library asks for 16 at most; every block is 16-aligned
    size_t total = size + kHeader;
    int c = kPooling ? ClassFor(total) : -1;
    unsigned char* block;
    if (c < 0) {
        ++s.heapRefills;
        // aligned_alloc wants a multiple of the alignment: 8200 is rounded up to 8208.
        block = static_cast<unsigned char*>(
            std::aligned_alloc(kAlignment, (total + kAlignment - 1) / kAlignment * kAlignment));
        uint32_t tag = kOversized;
        std::memcpy(block, &tag, sizeof tag);
    } else {
        if (!s.free[c]) Refill(c);
        FreeBlock* b = s.free[c];
        s.free[c] = b->next;
        block = reinterpret_cast<unsigned char*>(b);
        // The tag overwrites the link, so the block must already be off the list.
        uint32_t tag = uint32_t(c);
        std::memcpy(block, &tag, sizeof tag);
    }
    return block + kHeader;
}

void Free(void* ptr) {
    if (!ptr) return;
    unsigned char* block = static_cast<unsigned char*>(ptr) - kHeader;
    uint32_t tag;
    std::memcpy(&tag, block, sizeof tag);
    if (tag == kOversized) {
        std::free(block);
        return;
    }
    // From here the link replaces the tag, which is why the tag was copied out first.
    auto* b = reinterpret_cast<FreeBlock*>(block);
    b->next = S().free[tag];
    S().free[tag] = b;
}

}  // namespace

void BulletAllocator::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
}

uint64_t BulletAllocator::allocationCount() { return S().allocations; }
uint64_t BulletAllocator::heapRefillCount() { return S().heapRefills; }
bool BulletAllocator::pooling() { return kPooling; }

}  // namespace engine
