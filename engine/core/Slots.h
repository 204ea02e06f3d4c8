#pragma once
// The engine's one handle scheme: generational slots. A handle is a slot's index and the
// generation of the occupant it was given for; freeing a slot moves its generation on, so
// every handle to the old occupant reads dead at once, even after the slot is reused.
// Copying a handle is copying two integers. Scene objects (Ref<T>, Object.h) and the
// physics world's bodies and colliders (BodyId, ColliderId) all use it. Main thread only.
#include <cstdint>
#include <vector>

namespace Engine {

/// Which slot and which of its occupants. Generation 0 is no occupant: an empty handle.
struct SlotHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    friend bool operator==(SlotHandle, SlotHandle) = default;
};

class GenerationalSlots {
public:
    /// A free slot (the most recently freed first, else a new one) for a new occupant.
    SlotHandle Allocate() {
        if (!free_.empty()) {
            const std::uint32_t index = free_.back();
            free_.pop_back();
            return {index, generations_[index]};
        }
        generations_.push_back(1);
        return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
    }
    /// Ends the occupant of `handle` (a dead or empty handle is ignored).
    void Free(SlotHandle handle) {
        if (!IsLive(handle)) return;
        std::uint32_t& generation = generations_[handle.index];
        if (++generation == 0) generation = 1; // after 2^32 occupants: 0 means "none"
        free_.push_back(handle.index);
    }
    /// Whether `handle` names its slot's current occupant.
    bool IsLive(SlotHandle handle) const {
        return handle.generation != 0 && handle.index < generations_.size() &&
               generations_[handle.index] == handle.generation;
    }
    /// How many slots were ever handed out (live and free).
    std::size_t Capacity() const { return generations_.size(); }

private:
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
};

} // namespace Engine
