#pragma once
// Handles to running tweens and sequences. A handle is a small value (system, slot,
// generation) that reads as inactive once its tween has completed or been killed, once
// its linked target is gone, and once the tween system itself is gone: every operation on
// such a handle does nothing, so a component may keep one in a field and kill it in
// OnDestroy without asking whether it still runs.
//
//   TweenHandle fade = Tweens::Float(getTime, setTime, 0.0f, 0.3f).OnComplete([this] { Clear(); });
//   if (fade.IsActive()) fade.Kill();          // stop where it is
//   pulse.Kill(true);                          // jump to the end value, on-complete runs
//
// Setters return the handle again so that calls chain. They may be called at any time
// while the tween is active unless their note says otherwise.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Object;
class TweenSystem;
struct TweenRecord;

/// How a tween with several loops plays them: each from the start again, or forth and
/// back in turn.
enum class LoopType : std::uint8_t { Restart, Yoyo };

class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween runs: created, neither completed nor killed, and its linked
    /// target (if any) is still present. False for an empty handle. A tween inside a
    /// sequence is active while it has not finished its part and the sequence runs.
    bool IsActive() const;

    /// Stops the tween. With `complete` it first jumps to its end value (a sequence: all
    /// its parts, in time order, with their callbacks) and then calls on-complete; without,
    /// it stays where it is and on-complete is never called. A linked target that is gone
    /// makes both forms a silent kill. Does nothing on an inactive handle, or on a tween
    /// that belongs to a sequence (kill the sequence instead; a warning is logged).
    /// Safe from inside any tween callback, including the tween's own.
    void Kill(bool complete = false) const;

    /// The easing curve (OutQuad by default). Ignored on sequences (they play linearly;
    /// an error is logged).
    TweenHandle SetEase(Ease ease) const;
    /// Waits `seconds` on the tween's clock before starting; the start value is read when
    /// the wait ends. Only before the tween has started (an error is logged otherwise).
    /// Inside a sequence the delay is added to the tween's place in it.
    TweenHandle SetDelay(float seconds) const;
    /// true: the tween follows the real clock and ignores the time scale; false (default):
    /// the scaled game clock. A tween inside a sequence follows the sequence's clock.
    TweenHandle SetUpdate(bool unscaled) const;
    /// Plays the tween `loops` times in all (-1: forever, until killed); 0 counts as 1.
    /// Kill(true) ends on the value the last loop ends on (the end value when endless).
    /// Not for sequences, and not forever inside a sequence (an error is logged). Set it
    /// before putting the tween in a sequence.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Ties the tween's life to `target` (a component or a scene object): once the target
    /// is destroyed the tween is killed without on-complete, and nothing it drives is
    /// written again. Tweens made on a transform are linked to its scene object already.
    /// A sequence also dies with the targets of its parts.
    TweenHandle SetLink(Object& target) const;
    /// Called once when the tween completes (by time or by Kill(true)); replaces an earlier
    /// one. The tween already reads inactive inside it. Exceptions are logged.
    TweenHandle OnComplete(std::function<void()> fn) const;
    /// Called after every frame's value is written, the final one included.
    TweenHandle OnUpdate(std::function<void()> fn) const;

    /// Seconds of one loop without the delay; for a sequence its whole length. 0 when
    /// inactive.
    float Duration() const;
    /// Seconds played since the delay ended (0 when inactive).
    float Elapsed() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

    // --- engine-internal (TweenSystem and the tween factories) ---------------------
    TweenHandle(std::uint32_t system, std::uint32_t slot, std::uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    /// The system and the record behind the handle, or null when either is gone.
    TweenRecord* ResolveInternal(TweenSystem** system = nullptr) const;
    std::uint32_t SystemInternal() const { return system_; }
    std::uint32_t SlotInternal() const { return slot_; }
    std::uint32_t GenerationInternal() const { return generation_; }

private:
    std::uint32_t system_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// A timeline of tweens, callbacks and pauses that plays as one tween. The sequence owns
/// what is put in it: those tweens stop running on their own and are advanced by the
/// sequence only, on its clock. Parts that share a time start in the order they were
/// added, so a zero-length tween inserted at 0 before a longer one sets the value that
/// the longer one then starts from.
///
///   TweenSequence pulse = Tweens::Sequence();
///   pulse.Insert(0.0f, Tweens::Scale(t, big, 0.25f)).Insert(0.25f, Tweens::Scale(t, small, 0.25f));
///   pulse.OnComplete([this] { pulse_ = {}; });
///
/// Parts can be added only until the sequence has played its first frame (an error is
/// logged after that); a tween can be put in only before it has started playing.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    explicit TweenSequence(const TweenHandle& handle) : TweenHandle(handle) {}

    /// Puts `tween` at the current end of the sequence.
    TweenSequence Append(TweenHandle tween) const;
    /// Puts `tween` at the start time of the part added last (0 for the first).
    TweenSequence Join(TweenHandle tween) const;
    /// Puts `tween` at `atTime` seconds from the sequence's start; the end grows if needed.
    TweenSequence Insert(float atTime, TweenHandle tween) const;
    /// Lengthens the sequence by `seconds` of nothing.
    TweenSequence AppendInterval(float seconds) const;
    /// Calls `fn` when the sequence reaches its current end.
    TweenSequence AppendCallback(std::function<void()> fn) const;
    /// Calls `fn` when the sequence reaches `atTime`.
    TweenSequence InsertCallback(float atTime, std::function<void()> fn) const;

    // The handle's setters, returning the sequence so that building chains on.
    TweenSequence SetDelay(float seconds) const { return TweenSequence(TweenHandle::SetDelay(seconds)); }
    TweenSequence SetUpdate(bool unscaled) const { return TweenSequence(TweenHandle::SetUpdate(unscaled)); }
    TweenSequence SetLink(Object& target) const { return TweenSequence(TweenHandle::SetLink(target)); }
    TweenSequence OnComplete(std::function<void()> fn) const {
        return TweenSequence(TweenHandle::OnComplete(std::move(fn)));
    }
    TweenSequence OnUpdate(std::function<void()> fn) const {
        return TweenSequence(TweenHandle::OnUpdate(std::move(fn)));
    }

private:
    TweenSequence Place(double atTime, const TweenHandle& tween) const;
};

} // namespace Engine
