#pragma once
// Root of everything the engine owns in a scene, and the handle that reads as absent
// once its target has been destroyed.
#include "engine/core/Slots.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

class Object;

namespace Detail {
/// The slots of every living object of the process. Made on first use and never torn
/// down, so objects that outlive static destruction (singletons) still free theirs.
inline constinit GenerationalSlots* gObjectSlots = nullptr;
inline GenerationalSlots& ObjectSlots() {
    if (!gObjectSlots) gObjectSlots = new GenerationalSlots();
    return *gObjectSlots;
}
} // namespace Detail

/// Base of scene objects and components. Not copyable: identity is the address.
class Object {
public:
    Object() : slot_(Detail::ObjectSlots().Allocate()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        Detail::ObjectSlots().Free(slot_);
        ++destroyedCount_;
    }

    /// How many objects have died in this process: a list of raw pointers kept with this
    /// count is still sound while the count has not moved (engine-internal).
    static std::uint64_t DestroyedCountInternal() { return destroyedCount_; }

    /// The slot handles share; engine-internal (Ref's constructor).
    SlotHandle SlotInternal() const { return slot_; }

    /// True once Destroy has been requested; the object still exists until the end of
    /// the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequestedInternal() { destroyRequested_ = true; }

private:
    inline static std::uint64_t destroyedCount_ = 0;
    SlotHandle slot_;
    bool destroyRequested_ = false;
};

/// A handle to an object that reads as absent ("not present") once the object has been
/// destroyed: its pointer and the generational slot of the object (Slots.h), so copying
/// it copies three words and touches no shared count. Never dangles: code that may meet
/// a dead or empty handle asks first (`if (ref)`, `Get()`); dereferencing one (`->`, `*`)
/// is a fault, an assertion in debug builds.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) slot_ = static_cast<const Object*>(target)->SlotInternal();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it is destroyed or when the handle is empty.
    T* Get() const { return slot_.IsValid() && Detail::gObjectSlots->IsLive(slot_) ? ptr_ : nullptr; }
    bool IsPresent() const { return Get() != nullptr; }
    explicit operator bool() const { return IsPresent(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    /// Same target (two absent handles are equal, as in "both missing").
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* target = Get();
        assert(target && "dereferenced a handle whose object is destroyed (or that is empty)");
        return target;
    }

    T* ptr_ = nullptr;
    SlotHandle slot_;
};

} // namespace Engine
