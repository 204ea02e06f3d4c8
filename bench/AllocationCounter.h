#pragma once
// Counts heap allocations of the benchmark binary while a scope asks for it, so that a
// benchmark can report allocations per frame or per step next to its time.
#include <cstddef>

namespace BenchAlloc {

/// Counting is on from construction to destruction; the counter restarts at 0.
struct CountScope {
    CountScope();
    ~CountScope();
    CountScope(const CountScope&) = delete;
    CountScope& operator=(const CountScope&) = delete;
};

/// Allocations seen since the last CountScope began.
long Count();

/// malloc/free that count like operator new (for libraries with their own allocator hooks).
void* CountedMalloc(std::size_t size);
void RawFree(void* p);

} // namespace BenchAlloc
