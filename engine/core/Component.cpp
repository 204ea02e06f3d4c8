/*
 * Turns changes in a component's enabled flag and its object's active state into lifecycle hooks.
 * WakeInternal runs Awake once, then hands over to RefreshActiveInternal, which compares the
 * wanted state with callbacksOn_ and fires OnEnable or OnDisable when they differ. Start comes
 * later, through a request to the world that ends in StartInternal. DestroyInternal sets
 * destroyed_, which stops later waking, enabling and starting. Routines and delayed calls go to
 * the world's scheduler under this component, so an owner must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() {
    // Set first so that ShouldBeListedInternal answers false, without reaching owner_, if
    // relisting asks it.
    destroyed_ = true;
    if (listed_ && owner_) owner_->GetWorld().RelistInternal(*this);
}

bool Component::ShouldBeListedInternal() const { return awoken_ && !destroyed_ && owner_->ActiveInHierarchy(); }

Engine::Transform& Component::transform() const { return owner_->transform(); }

void Component::Enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshActiveInternal();
}

bool Component::IsActiveAndEnabled() const { return callbacksOn_; }

void Component::WakeInternal() {
    if (awoken_ || destroyed_ || !owner_->ActiveInHierarchy() || owner_->GetWorld().BuildingInternal()) return;
    // Refused by a scene that unloads (World::CreateIn).
    if (owner_->GetScene().UnloadingInternal()) return;
    // Set before Awake runs: a nested wake returns at once, and the refresh below does not come
    // back here.
    awoken_ = true;
    Guarded("Awake", [&] { Awake(); });
    RefreshActiveInternal();
}

void Component::RefreshActiveInternal() {
    if (!awoken_) {
        WakeInternal();
        return;
    }
    const bool objectActive = owner_->ActiveInHierarchy();
    const bool want = enabled_ && objectActive && !destroyed_;
    if (want && !callbacksOn_) {
        // Flipped before the hook, so an OnEnable that disables its own component gets its
        // OnDisable from the nested refresh.
        callbacksOn_ = true;
        Guarded("OnEnable", [&] { OnEnable(); });
        if (!started_) owner_->GetWorld().RequestStartInternal(*this);
    } else if (!want && callbacksOn_) {
        callbacksOn_ = false;
        Guarded("OnDisable", [&] { OnDisable(); });
    }
    // Listing ignores enabled_: disabling a woken component on an active object turns its
    // callbacks off but leaves it listed.
    if (listed_ != ShouldBeListedInternal()) owner_->GetWorld().RelistInternal(*this);
    // Delayed calls are not cancelled here, so they outlast deactivation; DestroyInternal cancels
    // them.
    if (!objectActive || destroyed_) owner_->GetWorld().Scheduler().StopAll(this);
}

void Component::StartInternal() {
    // Checked again because the component may have been disabled or destroyed since the start was
    // requested; enabling it later makes a new request.
    if (started_ || !callbacksOn_ || destroyed_) return;
    started_ = true;
    Guarded("Start", [&] { Start(); });
}

void Component::DestroyInternal() {
    if (destroyed_) return;
    destroyed_ = true;
    if (callbacksOn_) {
        callbacksOn_ = false;
        Guarded("OnDisable", [&] { OnDisable(); });
    }
    if (listed_) owner_->GetWorld().RelistInternal(*this);
    RoutineScheduler& scheduler = owner_->GetWorld().Scheduler();
    scheduler.StopAll(this);
    scheduler.CancelInvokes(this);
    if (awoken_) Guarded("OnDestroy", [&] { OnDestroy(); });
    // OnDestroy may have started routines on this component; they die with it.
    scheduler.StopAll(this);
    // Invoke does not test destroyed_ as StartRoutine does, so OnDestroy can still hand the
    // scheduler a delayed call.
    scheduler.CancelInvokes(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A destroyed component gets an empty handle silently, while an inactive object also logs an
    // error.
    if (destroyed_) return {};
    if (!owner_->ActiveInHierarchy()) {
        Log::Error(fmt::format("Routine cannot be started on inactive object '{}'", owner_->Name()),
                   LogCategory::Engine);
        return {};
    }
    return owner_->GetWorld().Scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->GetWorld().Scheduler().Stop(handle); }

void Component::StopAllRoutines() { owner_->GetWorld().Scheduler().StopAll(this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
    owner_->GetWorld().Scheduler().Invoke(this, std::move(fn), seconds);
}

void Component::CancelInvoke() { owner_->GetWorld().Scheduler().CancelInvokes(this); }

} // namespace Engine
