#pragma once
// The per-task item slot: one object of any type that a task keeps across the ticks of
// one run (a movement task's elapsed time and target, say).
//
// Objects up to kInlineSize bytes live inside the slot; a bigger one gets a heap block
// that the slot keeps after the object is cleared, so a task that stores a fresh object
// at the start of every run allocates once, on its first run, and never again.
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine::BT {

class ItemSlot {
public:
    static constexpr std::size_t kInlineSize = 48;

    ItemSlot() = default;
    ~ItemSlot();
    ItemSlot(const ItemSlot&) = delete;
    ItemSlot& operator=(const ItemSlot&) = delete;

    /// True when an object is stored.
    bool HasValue() const { return ops_ != nullptr; }
    /// True when the stored object is exactly a T.
    template <class T>
    bool Holds() const {
        return ops_ != nullptr && *ops_->type == typeid(T);
    }
    /// The stored object, or null when the slot is empty or holds another type.
    template <class T>
    T* Get() {
        return Holds<T>() ? static_cast<T*>(object_) : nullptr;
    }
    template <class T>
    const T* Get() const {
        return Holds<T>() ? static_cast<const T*>(object_) : nullptr;
    }
    /// Destroys what the slot holds and stores a new T built from `args`.
    template <class T, class... A>
    T& Emplace(A&&... args) {
        static_assert(std::is_object_v<T> && !std::is_const_v<T>, "the item slot stores plain objects");
        Clear();
        void* where = StorageFor(sizeof(T), alignof(T));
        T* made = ::new (where) T(std::forward<A>(args)...);
        object_ = made;
        ops_ = &kOpsFor<T>;
        return *made;
    }
    /// Stores a copy (or the moved value) of `value`.
    template <class T>
    std::decay_t<T>& Set(T&& value) {
        return Emplace<std::decay_t<T>>(std::forward<T>(value));
    }
    /// Destroys the stored object, if any; the slot keeps its memory.
    void Clear();
    /// Readable name of the stored type ("" when empty), for error messages.
    std::string TypeName() const;

private:
    struct Ops {
        void (*destroy)(void*);
        const std::type_info* type;
    };
    template <class T>
    static constexpr Ops kOpsFor{[](void* p) { static_cast<T*>(p)->~T(); }, &typeid(T)};

    /// Memory for an object of this size and alignment: the inline buffer when it fits,
    /// otherwise the kept heap block, grown when too small.
    void* StorageFor(std::size_t size, std::size_t align);

    alignas(std::max_align_t) unsigned char inline_[kInlineSize];
    void* heap_ = nullptr;
    std::size_t heapSize_ = 0;
    std::size_t heapAlign_ = 0;
    void* object_ = nullptr;
    const Ops* ops_ = nullptr;
};

} // namespace Engine::BT
