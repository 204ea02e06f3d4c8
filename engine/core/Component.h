#pragma once
// The component base: behaviour attached to a scene object.
//
// Lifecycle, in this order (each hook is called by the world inside a guard, so an
// exception is logged and the frame goes on):
//   Awake        once, when the object is first active in the hierarchy (for objects
//                built by a scene or a template: after the whole object tree is built)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, before the component's first FixedUpdate or Update
//   FixedUpdate  every physics step, while enabled and active
//   OnCollision*/OnTrigger*  after each physics step (also while disabled)
//   Update       every frame, while enabled and active
//   (routines, tweens)
//   LateUpdate   every frame, after every Update and the routines
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, at the end of the frame in which destruction was requested,
//                only for components that had woken up
// A disabled component still receives events and keeps its routines; routines are
// stopped when its object becomes inactive and when it is destroyed.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct RoutineTask;

/// What a component has waiting in the RoutineScheduler, kept by the scheduler so that
/// stopping a component's routines and calls walks only its own.
struct ScheduledInternal {
    RoutineTask* first = nullptr; ///< its running routines, oldest first (linked through the tasks)
    RoutineTask* last = nullptr;
    int delayedCalls = 0; ///< its delayed calls neither run nor cancelled
};

/// A process-wide small number per component type, for the registries and the per-object
/// lookup caches (engine-internal).
int NextComponentKindInternal();
template <class T>
int ComponentKindOf() {
    static const int kind = NextComponentKindInternal();
    return kind;
}

/// The hooks the world calls every frame or step, each from a list of its own.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kFrameHookCount = 3;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Engine::Transform& transform() const;

    bool Enabled() const { return enabled_; }
    /// Enables or disables; OnEnable/OnDisable follow when the object is active.
    void Enabled(bool value);
    /// Enabled, woken and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this component and runs it to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    /// Calls `fn` after `seconds` on the scaled clock (not cancelled by StopAllRoutines).
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // --- engine-internal -----------------------------------------------------------
    void AttachInternal(SceneObject& owner) { owner_ = &owner; }
    /// The ComponentKindOf of the class it was made as (SceneObject::AddComponent stamps
    /// it), or -1 when none was stamped.
    int ExactKindInternal() const { return exactKind_; }
    void ExactKindInternal(int kind) { exactKind_ = kind; }
    bool AwokenInternal() const { return awoken_; }
    bool StartedInternal() const { return started_; }
    bool CallbacksOnInternal() const { return callbacksOn_; }
    void WakeInternal();
    void StartInternal();
    void RefreshActiveInternal();
    void DestroyInternal();
    /// Registry bookkeeping (World::OfType): creation order, listed state, kinds matched.
    std::uint64_t SerialInternal() const { return serial_; }
    void SerialInternal(std::uint64_t serial) { serial_ = serial; }
    /// Listed: woken, not destroyed, on an object active in the hierarchy.
    bool ShouldBeListedInternal() const;
    bool ListedInternal() const { return listed_; }
    void ListedInternal(bool listed) { listed_ = listed; }
    std::vector<int>& KindsInternal() { return kinds_; }
    /// Its index in the world's component list (kept by the world).
    std::size_t SlotInternal() const { return slot_; }
    void SlotInternal(std::size_t slot) { slot_ = slot; }
    /// Whether the class leaves the hook to this base: the base versions note that they
    /// ran, and the world's walk of that hook drops the component from then on.
    bool LacksHookInternal(FrameHook hook) const { return (lacking_ >> static_cast<int>(hook)) & 1u; }
    /// Its index in the world's list for the hook (kept by the world).
    std::size_t HookSlotInternal(FrameHook hook) const { return hookSlots_[static_cast<std::size_t>(hook)]; }
    void HookSlotInternal(FrameHook hook, std::size_t slot) { hookSlots_[static_cast<std::size_t>(hook)] = slot; }
    /// Its routines and delayed calls (RoutineScheduler only).
    ScheduledInternal& ScheduledWorkInternal() const { return scheduled_; }

    virtual void FixedUpdate() { Lacks(FrameHook::FixedUpdate); }
    virtual void Update() { Lacks(FrameHook::Update); }
    virtual void LateUpdate() { Lacks(FrameHook::LateUpdate); }
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    void Lacks(FrameHook hook) { lacking_ |= static_cast<std::uint8_t>(1u << static_cast<int>(hook)); }

    SceneObject* owner_ = nullptr;
    int exactKind_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool callbacksOn_ = false; ///< OnEnable seen without a matching OnDisable
    bool destroyed_ = false;
    bool listed_ = false;
    std::uint64_t serial_ = 0;
    std::size_t slot_ = 0;
    std::uint8_t lacking_ = 0; ///< bits of FrameHook whose base version ran
    std::array<std::size_t, kFrameHookCount> hookSlots_{};
    std::vector<int> kinds_;
    mutable ScheduledInternal scheduled_;
};

/// `component` as a T, or null. For a `final` T this compares the kind stamped when the
/// component was added, so per-frame walks and lookups never run a dynamic_cast (which
/// compares type names in this build's setting); other types, and a component added
/// without a stamp, are cast.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        if (component && component->ExactKindInternal() >= 0) {
            T* exact = component->ExactKindInternal() == ComponentKindOf<T>() ? static_cast<T*>(component) : nullptr;
            assert(exact == dynamic_cast<T*>(component) && "a component's stamped kind is the class it was made as");
            return exact;
        }
    }
    return dynamic_cast<T*>(component);
}

} // namespace Engine

// The template helpers above are defined after SceneObject.
#include "engine/core/SceneObject.h"
