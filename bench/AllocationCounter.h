#pragma once
// Counts heap allocations of the benchmark binary while a scope asks for it, so that a
// benchmark can report allocations per frame or per step next to its time.
#include <cstddef>
#include <vector>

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

/// Allocations frame by frame: the mean and the median frame's (a steady frame: most frames
/// spawn and destroy nothing, and the median leaves out those that do, such as a wave's).
class FrameTally {
public:
    /// Room for `frames` frames, so that noting one allocates nothing.
    explicit FrameTally(std::size_t frames) { counts_.reserve(frames); }
    /// Notes the count of the CountScope that just ended.
    void NoteFrame() { counts_.push_back(Count()); }
    double Mean() const;
    double Median();

private:
    std::vector<long> counts_;
};

/// malloc/free that count like operator new (for libraries with their own allocator hooks).
void* CountedMalloc(std::size_t size);
void RawFree(void* p);

} // namespace BenchAlloc
