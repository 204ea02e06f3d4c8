/*
 * Replaces the global operator new and delete so that allocations made through them pass a counter
 * that runs only inside a CountScope. FrameTally keeps the counts of many scopes and reduces them
 * to a mean or a median.
 */
#include "AllocationCounter.h"

#include <algorithm>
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

double FrameTally::Mean() const {
    if (counts_.empty()) return 0.0;
    double total = 0.0;
    for (long count : counts_) total += static_cast<double>(count);
    return total / static_cast<double>(counts_.size());
}

double FrameTally::Median() {
    if (counts_.empty()) return 0.0;
    // With an even number of frames this is the upper of the two middle values: 1, 2, 3, 4 gives
    // 3. nth_element reorders counts_, so the frame order is lost.
    const auto middle = counts_.begin() + static_cast<std::ptrdiff_t>(counts_.size() / 2);
    std::nth_element(counts_.begin(), middle, counts_.end());
    return static_cast<double>(*middle);
}

void* CountedMalloc(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Out of line so that the compiler does not pair an inlined new-expression with free().
[[gnu::noinline]] void RawFree(void* p) { std::free(p); }

} // namespace BenchAlloc

void* operator new(std::size_t size) {
    // malloc(0) may return null, which would be taken for exhaustion here, so a zero size asks for
    // one byte.
    if (void* p = BenchAlloc::CountedMalloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { BenchAlloc::RawFree(p); }
void operator delete(void* p, std::size_t) noexcept { BenchAlloc::RawFree(p); }
