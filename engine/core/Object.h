#pragma once
// Root of everything the engine owns in a scene, and the handle that reads as absent
// once its target has been destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

class Object;

/// Shared between an object and every handle to it; cleared when the object dies.
struct LifeToken {
    Object* object = nullptr;
};

/// Base of scene objects and components. Not copyable: identity is the address.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->object = nullptr;
        ++destroyedCount_;
    }

    /// How many objects have died in this process: a list of raw pointers kept with this
    /// count is still sound while the count has not moved (engine-internal).
    static std::uint64_t DestroyedCountInternal() { return destroyedCount_; }

    /// The token handles share; engine-internal (Ref's constructor).
    const std::shared_ptr<LifeToken>& LifeInternal() const { return life_; }

    /// True once Destroy has been requested; the object still exists until the end of
    /// the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequestedInternal() { destroyRequested_ = true; }

private:
    inline static std::uint64_t destroyedCount_ = 0;
    std::shared_ptr<LifeToken> life_;
    bool destroyRequested_ = false;
};

/// A handle to an object that reads as absent ("not present") once the object has been
/// destroyed. Cheap to copy; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeInternal();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it is destroyed or when the handle is empty.
    T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
    bool IsPresent() const { return Get() != nullptr; }
    explicit operator bool() const { return IsPresent(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// Same target (two absent handles are equal, as in "both missing").
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace Engine
