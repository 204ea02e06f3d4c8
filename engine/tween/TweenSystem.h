#pragma once
// The tween system of a world: owns every tween, sequence and delayed call made while
// that world is current, and advances them once per frame in the world's tween phase
// (after Update and the routines, before LateUpdate).
//
// Timing. A tween advances by its clock's frame length (scaled by default, real with
// SetUpdate(true)) at every tween phase after the one of the frame it was created in.
// A tween created earlier in a frame than the tween phase (in Update, a routine, a
// contact callback) is played once at time 0 in that same phase: its start value is read
// and written, and zero-length tweens, zero delays and sequence callbacks at time 0 finish
// there. A tween created in the tween phase (from another tween's callback), after it, or
// between frames starts in the next frame's phase. Either way a tween of d seconds
// writes its end value in the first phase at which d seconds have passed on its clock
// since its creation, the same rule as WaitSeconds.
//
// Order. Tweens advance in creation order, so when two drive the same value the newer one
// writes last. Kill the old one when starting a replacement.
//
// Lifetime. Completed and killed tweens are released at the end of the next tween phase;
// their slots are reused by later tweens, so the steady state allocates nothing. Handles
// carry a generation and never reach a reused slot.
//
// The system must be destroyed before its world (declare it after the world); handles
// read inactive once it is gone.
#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class TweenSystem final : public FrameSystem {
public:
    /// Registers with `world` (AddSystem); removes itself again when destroyed.
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The system of the current world (the newest, should there be two), or null when
    /// there is no current world or it has no tween system.
    static TweenSystem* Current();
    /// The system registered for `world`, or null.
    static TweenSystem* Of(const World& world);

    World& GetWorld() const { return world_; }

    /// Advances every live top-level tween once (FrameSystem hook).
    void OnTweens() override;

    /// Kills every live top-level tween and sequence linked to `target`, a sequence also
    /// when one of its parts is linked to it. With `complete` each first jumps to its end
    /// and calls on-complete. Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete = false);
    /// Kills every live tween, sequence and delayed call. Returns how many were killed.
    int KillAll(bool complete = false);
    /// Live top-level tweens, sequences and delayed calls (parts of sequences not counted).
    int ActiveCount() const;
    /// Records held by the pool, live or free (for benchmarks and tests of reuse).
    std::size_t PoolSizeInternal() const { return slots_.size(); }

    // --- engine-internal: the factories and the handles ------------------------------
    /// A new running record of `kind` created now, owned by the system.
    TweenHandle CreateInternal(TweenKind kind, float duration, TweenRecord** record);
    TweenRecord* RecordInternal(std::uint32_t slot, std::uint32_t generation);
    TweenRecord& SlotInternal(std::uint32_t slot) { return *slots_[slot]; }
    std::uint32_t SerialInternal() const { return serial_; }
    static TweenSystem* FromSerialInternal(std::uint32_t serial);

    /// Handle operations (see TweenHandle).
    bool IsActiveInternal(const TweenRecord& record) const;
    void KillInternal(TweenRecord& record, bool complete);
    /// Makes `child` a part of `sequence` starting at `atTime`; false (logged) when not allowed.
    bool AdoptInternal(const TweenHandle& sequence, const TweenHandle& child, double atTime);

private:
    /// Plays `record` at `t` seconds after its delay; false once it is no longer running.
    bool Play(TweenRecord& record, double t);
    bool PlaySequence(TweenRecord& sequence, double t);
    /// Reads the start value (once); false when the record died doing it.
    bool Begin(TweenRecord& record);
    /// Writes the end, marks the record done and calls on-complete.
    void Finish(TweenRecord& record);
    bool Write(TweenRecord& record, const Vec4& value);
    void CallUpdate(TweenRecord& record);
    void CallComplete(TweenRecord& record);
    /// Marks a record and its parts done, without callbacks.
    void MarkDone(TweenRecord& record);
    /// The top-level record that owns `record` (itself when top-level).
    TweenRecord& Root(TweenRecord& record);
    /// A linked target of the record (or of one of its parts) is gone.
    bool LinkLost(const TweenRecord& record) const;
    bool LinksTo(const TweenRecord& record, const Object* target) const;
    bool Alive(const TweenRecord& record, std::uint32_t generation) const {
        return record.state == TweenState::Running && record.generation == generation;
    }
    void Release(std::uint32_t slot);
    void Compact();

    World& world_;
    std::uint32_t serial_;
    std::vector<std::unique_ptr<TweenRecord>> slots_; ///< stable addresses: callbacks may add slots
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_; ///< top-level records in creation order
    int playing_ = 0;                   ///< depth of OnTweens (releases wait for it)
    bool needsCompact_ = false;
};

} // namespace Engine
