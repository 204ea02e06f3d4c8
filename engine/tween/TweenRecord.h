#pragma once
// Engine-internal: the pooled state of one tween, sequence or delayed call. Only the
// tween system and the handles touch it; game code goes through TweenHandle.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace Engine {

inline constexpr std::uint32_t kNoTweenSlot = std::numeric_limits<std::uint32_t>::max();

enum class TweenKind : std::uint8_t {
    Value,    ///< from -> to through an ease, written by a setter
    Punch,    ///< a decaying swing around the start value, back to it at the end
    Call,     ///< a wait that ends in on-complete (delayed calls, sequence callbacks)
    Sequence, ///< a timeline of child records
};

enum class TweenState : std::uint8_t {
    Free,    ///< in the pool
    Running, ///< live
    Done,    ///< completed or killed; released at the end of the next tween phase
};

/// A part of a sequence: which record, and when it starts on the sequence's timeline.
struct TweenChild {
    std::uint32_t slot = kNoTweenSlot;
    double start = 0.0;
};

struct TweenRecord {
    std::uint32_t generation = 1;        ///< bumped on release, so old handles stop matching
    std::uint32_t parent = kNoTweenSlot; ///< owning sequence, or none for a top-level tween
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Value;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;  ///< start value read (a sequence: first frame played)
    bool linked = false;   ///< `link` was set; an absent link then means "target gone"
    int loops = 1;         ///< plays in all; -1 forever
    float duration = 0.0f; ///< one loop, seconds; a sequence: its whole length
    float delay = 0.0f;
    double elapsed = 0.0; ///< top-level: seconds on its clock since creation, delay included
    double played = 0.0;  ///< seconds played after the delay, for Elapsed()
    std::uint64_t createdFrame = 0;

    Vec4 from{0.0f}; ///< start value (Punch: the rest value)
    Vec4 to{0.0f};   ///< end value (Punch: the punch vector)
    int vibrato = 10;
    float elasticity = 1.0f;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    Ref<Object> link;

    std::vector<TweenChild> children; ///< sorted by start, insertion order among equals
    double joinPoint = 0.0;           ///< start of the part added last (for Join)

    /// Seconds from the start (after the delay) to the end of the last loop; infinite for
    /// endless loops.
    double PlayLength() const {
        if (loops < 0 && kind != TweenKind::Sequence && duration > 0.0f) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * (kind == TweenKind::Sequence ? 1 : std::max(loops, 1));
    }
};

} // namespace Engine
