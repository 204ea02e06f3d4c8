/*
 * Carries out operations on tween handles by looking up the record behind them on each call and
 * changing it in place. A handle holds only numbers: the serial finds the system, then slot and
 * generation find the record, and a failed step makes the operation do nothing. Setters write
 * fields of a running record, or log an error when the change comes too late or does not fit the
 * kind, and return the handle either way. Sequence building works out a start time and passes the
 * part to the system for adoption.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace Engine {

namespace {

// The record behind `handle` while it runs, or null (the setters do nothing then).
TweenRecord* Running(const TweenHandle& handle, TweenSystem** system = nullptr) {
    // Resolving is not enough: a record can still be found while its state is no longer Running,
    // and such a tween must not be changed.
    TweenRecord* r = handle.ResolveInternal(system);
    return r && r->state == TweenState::Running ? r : nullptr;
}

void Refuse(std::string_view what) { Log::Error(what, LogCategory::Engine); }

} // namespace

// The system is written out before the record is looked up, so it can be set while the result is
// null. A non-null record, though, implies a non-null system, which is why IsActive and Kill use
// the system without testing it.
TweenRecord* TweenHandle::ResolveInternal(TweenSystem** system) const {
    TweenSystem* owner = TweenSystem::FromSerialInternal(system_);
    if (system) *system = owner;
    return owner ? owner->RecordInternal(slot_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
    TweenSystem* system = nullptr;
    TweenRecord* r = ResolveInternal(&system);
    return r && system->IsActiveInternal(*r);
}

void TweenHandle::Kill(bool complete) const {
    TweenSystem* system = nullptr;
    if (TweenRecord* r = Running(*this, &system)) system->KillInternal(*r, complete);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* r = Running(*this)) {
        if (r->kind == TweenKind::Sequence) {
            Refuse("Sequences play linearly; SetEase on a sequence is ignored");
        } else {
            r->ease = ease;
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenRecord* r = Running(*this)) {
        // Time already counted on the tween refuses the change too, even if the started flag is
        // not yet set.
        if (r->started || r->elapsed > 0.0) {
            Refuse("SetDelay on a tween that has started is ignored");
        } else if (r->parent != kNoTweenSlot) {
            Refuse("SetDelay on a tween already in a sequence is ignored; set it before adding the tween");
        } else {
            // Negative values and NaN fail the comparison and become 0.
            r->delay = seconds > 0.0f ? seconds : 0.0f;
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (TweenRecord* r = Running(*this)) r->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = Running(*this)) {
        if (r->kind == TweenKind::Sequence || r->kind == TweenKind::Call) {
            Refuse("SetLoops is for tweens; on a sequence or a delayed call it is ignored");
        } else if (r->parent != kNoTweenSlot) {
            Refuse("SetLoops on a tween already in a sequence is ignored; set it before adding the tween");
        } else {
            // Any negative count becomes -1, the endless mark, and 0 becomes 1; so -3 gives -1 and
            // 3 stays 3.
            r->loops = loops < 0 ? -1 : std::max(loops, 1);
            r->loopType = type;
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(Object& target) const {
    if (TweenRecord* r = Running(*this)) {
        r->link = Ref<Object>(&target);
        // Kept beside the reference so that a tween whose target is gone can be told from one that
        // never had a target.
        r->linked = true;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (TweenRecord* r = Running(*this)) r->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (TweenRecord* r = Running(*this)) r->onUpdate = std::move(fn);
    return *this;
}

float TweenHandle::Duration() const {
    const TweenRecord* r = Running(*this);
    return r ? r->duration : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenRecord* r = Running(*this);
    return r ? static_cast<float>(r->played) : 0.0f;
}

// --- sequences -----------------------------------------------------------------------------

TweenSequence TweenSequence::Place(double atTime, const TweenHandle& tween) const {
    TweenSystem* system = TweenSystem::FromSerialInternal(SystemInternal());
    if (!system) return *this; // no tween system: already reported when the sequence was made
    // Tests only that the record still exists, not that it is Running; anything further is left to
    // AdoptInternal, whose result is not used here.
    if (!system->RecordInternal(SlotInternal(), GenerationInternal())) {
        Refuse("Tween not added to the sequence: the sequence has already ended");
        return *this;
    }
    system->AdoptInternal(*this, tween, atTime);
    return *this;
}

TweenSequence TweenSequence::Append(TweenHandle tween) const {
    const TweenRecord* r = Running(*this);
    return Place(r ? r->duration : 0.0, tween);
}

TweenSequence TweenSequence::Join(TweenHandle tween) const {
    const TweenRecord* r = Running(*this);
    return Place(r ? r->joinPoint : 0.0, tween);
}

TweenSequence TweenSequence::Insert(float atTime, TweenHandle tween) const { return Place(atTime, tween); }

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (TweenRecord* r = Running(*this)) {
        if (r->started) {
            Refuse("AppendInterval on a sequence that has started is ignored");
        } else if (seconds > 0.0f) {
            // Only the end moves, not joinPoint. After an interval of 0.5 on a sequence of 0.25,
            // Append places at 0.75, while Join still lines up with the last part added.
            r->duration += seconds;
        }
    }
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> fn) const {
    const TweenRecord* r = Running(*this);
    return InsertCallback(r ? r->duration : 0.0f, std::move(fn));
}

// A callback is a Call record of zero length whose on-complete is the function, so it takes its
// place in the timeline like any other part.
TweenSequence TweenSequence::InsertCallback(float atTime, std::function<void()> fn) const {
    TweenSystem* system = nullptr;
    if (!Running(*this, &system)) return Place(atTime, TweenHandle{}); // reports the ended sequence
    TweenRecord* call = nullptr;
    const TweenHandle handle = system->CreateInternal(TweenKind::Call, 0.0f, &call);
    call->onComplete = std::move(fn);
    // The call exists on its own before adoption. If the sequence refuses it, it is killed without
    // completing, so the function does not run outside the sequence.
    if (!system->AdoptInternal(*this, handle, atTime)) handle.Kill();
    return *this;
}

} // namespace Engine
