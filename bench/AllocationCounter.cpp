#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchAlloc {

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

CountScope::CountScope() {
    gAllocations = 0;
    gCounting = true;
}
CountScope::~CountScope() { gCounting = false; }

long Count() { return gAllocations.load(); }

void* CountedMalloc(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Out of line so that the compiler does not pair an inlined new-expression with free().
[[gnu::noinline]] void RawFree(void* p) { std::free(p); }

} // namespace BenchAlloc

void* operator new(std::size_t size) {
    if (void* p = BenchAlloc::CountedMalloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { BenchAlloc::RawFree(p); }
void operator delete(void* p, std::size_t) noexcept { BenchAlloc::RawFree(p); }
